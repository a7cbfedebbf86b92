/*
 * Turns JSON text with comments into an ordered_json tree and, beside it, a flat list of nodes
 * holding byte offsets in the order they were parsed. Load and Parse both end in FromText, where a
 * recursive descent Parser fills the two together and throws a JsonError at the first mistake.
 * Later lookups go through Find, which walks tree and list in step to turn a JSON Pointer into a
 * node; the position and failure methods build on it. This works only while the list matches the
 * tree's order and shape, so a change to how values are parsed must keep both in line.
 */
#include "engine/scene/JsonDocument.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

std::string FormatError(const std::string& file, SourcePos pos, const std::string& message) {
    return file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + message;
}

// These three compare ASCII ranges directly, so the result does not depend on the locale, and
// bytes of multi-byte characters match none of them.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// Gives -1 for anything that is not a hex digit, including the '\0' that Peek returns at the end
// of the text.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 (overlong forms, surrogates
// and code points past U+10FFFF are refused, so every string we keep can be written back out).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    // char may be signed, in which case a byte such as 0xE2 would be negative and fail the range
    // tests below.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start an overlong form of an ASCII
    // character; 0x80 to 0xBF are continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 A0 80 is U+0800, the first code point that needs three bytes; a smaller second byte
        // would be overlong.
        if (lead == 0xE0) low = 0xA0;
        // ED 9F BF is U+D7FF, the last code point before the surrogates.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 80 80 is U+10000, the first code point that needs four bytes.
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point there is.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the second byte is read, since a sequence cut off by the end of the text
    // has none. The subtraction cannot wrap because `at` is inside the text.
    if (text.size() - at < length) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Expects a code point up to 0x10FFFF that is not a surrogate, which ParseEscape has made sure of.
// U+20AC takes the three-byte branch: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Whether a decimal number too large or too small for a double is too large. `text` is already
// known to be a well-formed JSON number.
bool Overflows(std::string_view text) {
    // The sign of the decimal exponent is enough to decide, because a double's limits lie near
    // 1e308 and 1e-324, far from 1 on both sides. "1e400" gives 0 + 400, too large; "0.001e-400"
    // gives -3 - 400, too small.
    size_t i = 0;
    if (text[i] == '-') ++i;
    int64_t magnitude = 0;  // decimal exponent of the first significant digit, before the 'e' part
    bool seenSignificant = false;
    int64_t integerDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Leading zeros do not count: "1234" has four integer digits and magnitude 3, while "0"
        // leaves the decision to the fraction.
        if (text[i] != '0') seenSignificant = true;
        if (seenSignificant) ++integerDigits;
    }
    if (seenSignificant) {
        magnitude = integerDigits - 1;
    } else if (i < text.size() && text[i] == '.') {
        int64_t zeros = 0;
        // Each zero after the point lowers the magnitude by one: "0.001" has two of them and
        // magnitude -3.
        for (++i; i < text.size() && text[i] == '0'; ++i) ++zeros;
        magnitude = -zeros - 1;
    }
    size_t e = text.find_first_of("eE");
    int64_t exponent = 0;
    if (e != std::string_view::npos) {
        size_t j = e + 1;
        bool negative = false;
        if (text[j] == '+' || text[j] == '-') negative = text[j++] == '-';
        for (; j < text.size(); ++j) {
            // Digits are dropped once the exponent reaches a billion, so it stays below ten
            // billion and cannot overflow however many digits the text has.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent >= 0;
}

// substr stops at the end of the text, so a text shorter than three bytes just compares unequal.
size_t BomLength(std::string_view text) { return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; }

// Line and column of a byte offset, given where its line starts. Continuation bytes belong to the
// character already counted; a leading byte-order mark is not a character.
SourcePos PosInLine(std::string_view text, size_t lineStart, int line, size_t offset) {
    // In the line {"é":1} the digit sits at byte offset 6, but only five of the bytes before it
    // start a character, so its column is 6.
    size_t from = lineStart == 0 ? BomLength(text) : lineStart;
    int column = 1;
    for (size_t i = from; i < offset && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    }
    return {line, column};
}

// Scans from the start of the text, which is fine for a parse error because the first one ends the
// parse. PosAt keeps a table of line starts for repeated questions.
SourcePos PosOfOffset(std::string_view text, size_t offset) {
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return PosInLine(text, lineStart, line, offset);
}

// Values and their places only: lines and columns are worked out from the offsets when an error
// is reported or a position asked for, not for every value of every file.
class Parser {
public:
    Parser(std::string_view text, const std::string& file, std::vector<JsonDocument::Node>& nodes)
        : text_(text), file_(file), nodes_(nodes) {
        // Only the cursor skips the mark; offsets still count from the first byte of the text, as
        // PosInLine expects.
        at_ = BomLength(text_);
    }

    Json ParseDocument() {
        // The root becomes node 0, where Find starts.
        Json root = ParseValue(JsonDocument::kNoKey, 0);
        SkipSpace();
        // Space and comments may follow the root value, a second value may not.
        if (!AtEnd()) Error(at_, "expected end of file, found " + Describe());
        return root;
    }

private:
    bool AtEnd() const { return at_ >= text_.size(); }
    // The '\0' lets callers compare characters without checking for the end first. A zero byte in
    // the text looks the same, so where the difference matters AtEnd has to be asked.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    char PeekNext() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }

    void Advance() { ++at_; }

    [[noreturn]] void Error(size_t offset, const std::string& message) const {
        throw JsonError(file_, PosOfOffset(text_, offset), message);
    }

    // The character at the cursor, for messages.
    std::string Describe() const {
        if (AtEnd()) return "end of file";
        auto c = static_cast<unsigned char>(Peek());
        // A space is not shown in quotes but as byte 0x20. Bytes that do not form a UTF-8 sequence
        // are also written in hex, which keeps the message itself valid UTF-8.
        if (c > 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        size_t length = c >= 0x80 ? Utf8SequenceLength(text_, at_) : 0;
        if (length > 0) return "'" + std::string(text_.substr(at_, length)) + "'";
        static const char* digits = "0123456789ABCDEF";
        return std::string("byte 0x") + digits[c >> 4] + digits[c & 0xF];
    }

    [[noreturn]] void Expected(const std::string& what) const {
        if (AtEnd()) Error(at_, "unexpected end of file (expected " + what + ")");
        Error(at_, "expected " + what + ", found " + Describe());
    }

    // Whitespace and comments.
    void SkipSpace() {
        while (!AtEnd()) {
            char c = Peek();
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                Advance();
            } else if (c == '/' && PeekNext() == '/') {
                while (!AtEnd() && Peek() != '\n') Advance();
            } else if (c == '/' && PeekNext() == '*') {
                // An unterminated comment runs to the end of the file, so the error points at
                // where it opened.
                size_t start = at_;
                Advance();
                Advance();
                while (!(Peek() == '*' && PeekNext() == '/')) {
                    if (AtEnd()) Error(start, "unterminated comment");
                    Advance();
                }
                Advance();
                Advance();
            } else {
                return;
            }
        }
    }

    Json ParseValue(size_t keyOffset, int depth) {
        SkipSpace();
        // An index, not a reference: parsing the children grows the vector and may move its
        // elements.
        const size_t node = nodes_.size();
        // Pushed before the children are parsed so that a parent precedes its subtree; the size 1
        // is a placeholder until they are done. {"a":[1,2]} gives the root, the array, 1 and 2
        // with sizes 4, 3, 1 and 1.
        nodes_.push_back({at_, keyOffset, 1});
        Json value = ParseBareValue(depth);
        nodes_[node].size = nodes_.size() - node;
        return value;
    }

    Json ParseBareValue(int depth) {
        char c = Peek();
        if (AtEnd()) Expected("a value");
        if (c == '{' || c == '[') {
            // Bounds the recursion, and with it the stack used. `depth` counts the containers
            // already open, so 256 may be nested and the next one is refused.
            if (depth >= JsonDocument::kMaxDepth) {
                Error(at_, "nested deeper than " + std::to_string(JsonDocument::kMaxDepth) + " levels");
            }
            return c == '{' ? ParseObject(depth + 1) : ParseArray(depth + 1);
        }
        // The first character settles the kind of value; the chosen method reads the rest and
        // reports what is wrong with it.
        if (c == '"') return ParseString();
        if (c == '-' || IsDigit(c)) return ParseNumber();
        if (IsLetter(c)) return ParseLiteral();
        Expected("a value");
    }

    // Small objects are searched; past this many members the keys go into a set.
    static constexpr size_t kScannedMembers = 16;

    Json ParseObject(int depth) {
        Advance();  // '{'
        Json object = Json::object();
        // The object's own storage, a list of pairs in file order, so members can be checked and
        // appended directly.
        auto& members = object.get_ref<Json::object_t&>();
        std::unordered_set<std::string> seen;
        SkipSpace();
        if (Peek() == '}') {
            Advance();
            return object;
        }
        while (true) {
            SkipSpace();
            if (Peek() != '"') Expected(members.empty() ? "a key string or '}'" : "a key string");
            size_t keyOffset = at_;
            std::string key = ParseString();
            bool duplicate = false;
            if (members.size() < kScannedMembers) {
                for (const auto& member : members) duplicate = duplicate || member.first == key;
            } else {
                // The set is empty only on the first key past the limit, when it takes over the
                // sixteen members so far. After that, each insert both looks the key up and
                // records it.
                if (seen.empty()) {
                    for (const auto& member : members) seen.insert(member.first);
                }
                duplicate = !seen.insert(key).second;
            }
            if (duplicate) {
                // dump puts the key in quotes and escapes it, so a line break in the key cannot
                // split the message. With the replace handler it does not throw on bad UTF-8
                // either.
                Error(keyOffset, "duplicate key " + Json(key).dump(-1, ' ', false, Json::error_handler_t::replace));
            }
            SkipSpace();
            if (Peek() != ':') Expected("':'");
            Advance();
            // The key was checked for duplicates above, so skip ordered_map's linear search.
            members.Json::object_t::Container::emplace_back(std::move(key), ParseValue(keyOffset, depth));
            SkipSpace();
            if (Peek() == ',') {
                // Kept because the closing brace may stand lines below, and the error should point
                // at the comma that has to go.
                size_t comma = at_;
                Advance();
                SkipSpace();
                if (Peek() == '}') Error(comma, "trailing comma");
                continue;
            }
            if (Peek() == '}') {
                Advance();
                return object;
            }
            Expected("',' or '}'");
        }
    }

    Json ParseArray(int depth) {
        Advance();  // '['
        Json array = Json::array();
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return array;
        }
        while (true) {
            // Elements have no key of their own, so KeyPosOf falls back to their value. An empty
            // slot, as in [1,,2], fails here because a comma does not start a value.
            array.push_back(ParseValue(JsonDocument::kNoKey, depth));
            SkipSpace();
            if (Peek() == ',') {
                size_t comma = at_;
                Advance();
                SkipSpace();
                if (Peek() == ']') Error(comma, "trailing comma");
                continue;
            }
            if (Peek() == ']') {
                Advance();
                return array;
            }
            Expected("',' or ']'");
        }
    }

    std::string ParseString() {
        size_t start = at_;
        Advance();  // opening quote
        std::string out;
        while (true) {
            // A raw line break almost always means a missing closing quote: point at the opening one.
            if (AtEnd() || Peek() == '\n') Error(start, "unterminated string");
            auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                Advance();
                return out;
            }
            // The line break was handled above, so this catches the rest below 0x20, a tab or a
            // carriage return for example.
            if (c < 0x20) Error(at_, "control character in string (write it as an escape)");
            if (c == '\\') {
                ParseEscape(start, out);
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                Advance();
            } else {
                // The sequence is copied whole or refused; accepting it byte by byte would let
                // broken UTF-8 into the tree.
                size_t length = Utf8SequenceLength(text_, at_);
                if (length == 0) Error(at_, "invalid UTF-8 in string");
                out.append(text_.substr(at_, length));
                for (size_t i = 0; i < length; ++i) Advance();
            }
        }
    }

    // Starts on the backslash and leaves the cursor after the whole escape. Errors point at the
    // backslash, except when the text ends right after it: then the string's opening quote is
    // named.
    void ParseEscape(size_t stringStart, std::string& out) {
        size_t escape = at_;
        Advance();  // backslash
        if (AtEnd()) Error(stringStart, "unterminated string");
        if (Peek() != 'u') {
            // Describe reads the character under the cursor, so the cursor may move on only after
            // this check.
            if (!AppendJsonEscape(Peek(), out)) Error(escape, "invalid escape character " + Describe() + " after '\\' in string");
            Advance();
            return;
        }
        Advance();
        uint32_t cp = ReadHex4(escape);
        // A low half is valid only after a high one, and that case is consumed below; one met here
        // has no partner.
        if (cp >= 0xDC00 && cp <= 0xDFFF) Error(escape, "unpaired surrogate in \\u escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (Peek() != '\\' || PeekNext() != 'u') Error(escape, "unpaired surrogate in \\u escape");
            Advance();
            Advance();
            uint32_t low = ReadHex4(escape);
            if (low < 0xDC00 || low > 0xDFFF) Error(escape, "unpaired surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, cp);
    }

    // Takes exactly four digits, the highest first: 20AC becomes 0x20AC. Any further hex digit is
    // ordinary text of the string.
    uint32_t ReadHex4(size_t escape) {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            int digit = HexValue(Peek());
            if (AtEnd() || digit < 0) Error(escape, "invalid \\u escape (expected 4 hex digits)");
            value = value * 16 + static_cast<uint32_t>(digit);
            Advance();
        }
        return value;
    }

    Json ParseNumber() {
        size_t start = at_;
        size_t begin = at_;
        auto digits = [&] {
            // At least one digit is required wherever this is called, which refuses "-", "1." and
            // "1e".
            if (!IsDigit(Peek())) Error(start, "invalid number");
            while (IsDigit(Peek())) Advance();
        };
        bool negative = Peek() == '-';
        if (negative) Advance();
        // A leading zero stands alone. In "01" the cursor stops at the 1, and the check after the
        // exponent refuses the token.
        if (Peek() == '0') {
            Advance();
        } else {
            digits();
        }
        bool integral = true;
        if (Peek() == '.') {
            integral = false;
            Advance();
            digits();
        }
        if (Peek() == 'e' || Peek() == 'E') {
            integral = false;
            Advance();
            if (Peek() == '+' || Peek() == '-') Advance();
            digits();
        }
        // "01", "1.2.3", "0x1F", "12px": one bad token, not a number followed by junk.
        if (IsWordChar(Peek()) || Peek() == '.') Error(start, "invalid number");

        std::string_view token = text_.substr(begin, at_ - begin);
        const char* first = token.data();
        const char* last = token.data() + token.size();
        if (integral) {
            int64_t asSigned = 0;
            // Signed comes first, so an integer is stored as unsigned only when it needs to be:
            // 9223372036854775807 is signed, one more is unsigned, and 18446744073709551616 falls
            // through to the double.
            if (std::from_chars(first, last, asSigned).ec == std::errc()) return asSigned;
            uint64_t asUnsigned = 0;
            if (!negative && std::from_chars(first, last, asUnsigned).ec == std::errc()) return asUnsigned;
            // Past 64 bits: keep it as a double, as other JSON readers do.
        }
        double value = 0.0;
        auto result = std::from_chars(first, last, value);
        if (result.ec == std::errc::result_out_of_range) {
            // from_chars reports too large and too small with the same code. Too large is an
            // error; too small becomes zero with its sign kept, so "-1e-400" reads as -0.0.
            if (Overflows(token)) Error(start, "number out of range");
            value = negative ? -0.0 : 0.0;
        } else if (result.ec != std::errc()) {
            Error(start, "invalid number");
        }
        return value;
    }

    // Reads the whole word before comparing, so "nullable" is reported as one bad literal and not
    // as null followed by junk.
    Json ParseLiteral() {
        size_t start = at_;
        size_t begin = at_;
        while (IsWordChar(Peek())) Advance();
        std::string_view word = text_.substr(begin, at_ - begin);
        if (word == "true") return true;
        if (word == "false") return false;
        if (word == "null") return nullptr;
        // The cut cannot split a character, since word characters are all ASCII.
        std::string shown(word.substr(0, 32));
        if (word.size() > shown.size()) shown += "...";
        Error(start, "invalid literal '" + shown + "'");
    }

    std::string_view text_;
    const std::string& file_;
    std::vector<JsonDocument::Node>& nodes_;
    size_t at_ = 0;
};

// One step of a pointer ("a~1b" is "a/b"); false for a malformed escape, which names nothing.
bool Unescape(std::string_view token, std::string& out) {
    out.clear();
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '~') {
            out += token[i];
        } else if (i + 1 < token.size() && (token[i + 1] == '0' || token[i + 1] == '1')) {
            // One pass from left to right: "~01" gives "~1", because the tilde that was just
            // decoded is not looked at again.
            out += token[++i] == '0' ? '~' : '/';
        } else {
            return false;
        }
    }
    return true;
}

// An array index as Child writes it: decimal, no sign, no leading zero.
bool ParseIndex(std::string_view token, size_t& index) {
    // "0" passes; "", "00" and "01" do not, so each element has a single spelling.
    if (token.empty() || (token.size() > 1 && token[0] == '0')) return false;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
    // Both conditions count: ec catches an index too big for size_t, the end pointer catches
    // trailing characters as in "1x".
    return ec == std::errc() && end == token.data() + token.size();
}

}  // namespace

// The base class is initialised first, so FormatError still sees the strings before the members
// below move them away.
JsonError::JsonError(std::string file, SourcePos pos, std::string message)
    : std::runtime_error(FormatError(file, pos, message)),
      file_(std::move(file)),
      pos_(pos),
      message_(std::move(message)) {}

JsonDocument JsonDocument::Parse(std::string_view text, std::string fileName) {
    return FromText(std::string(text), std::move(fileName));
}

JsonDocument JsonDocument::FromText(std::string text, std::string fileName) {
    JsonDocument document;
    document.file_ = std::move(fileName);
    document.text_ = std::move(text);
    // The parser keeps a view of text_ and references to file_ and nodes_, so text and name must
    // already be in the document and must not change while it runs.
    Parser parser(document.text_, document.file_, document.nodes_);
    document.root_ = parser.ParseDocument();
    return document;
}

JsonDocument JsonDocument::Load(const std::filesystem::path& path) {
    // A directory opens fine as a stream on Linux and then reads as empty; refuse it up front.
    std::error_code ec;
    // The error_code overload does not throw, so a missing path also ends as a JsonError with
    // position 0.
    if (!std::filesystem::is_regular_file(path, ec)) throw JsonError(path.string(), {}, "cannot read file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw JsonError(path.string(), {}, "cannot read file");
    // One read of the whole file; anything past the size it had (it grew meanwhile) follows.
    std::string text;
    // The stream was opened at its end, so the read position is the file's size; it is -1 on
    // failure, which skips the block read.
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size > 0 && in) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        // A file that shrank since the size was taken delivers less than asked for; without this
        // the text would end in zero bytes.
        text.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) throw JsonError(path.string(), {}, "cannot read file");
    // A short read leaves the end and fail bits set. Neither is an error here, and real read
    // errors were checked just before.
    in.clear();
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) throw JsonError(path.string(), {}, "cannot read file");
    return FromText(std::move(text), path.string());
}

size_t JsonDocument::Find(const std::string& pointer, bool& exact) const {
    // Walk the tree and the node list side by side: a value's children follow it, each child's
    // subtree in one run, so skipping a sibling is one step.
    exact = false;
    // kNoKey doubles as "no node at all" here, which callers turn into position 0.
    if (nodes_.empty()) return kNoKey;
    size_t node = 0;
    // A pointer that does not start with a slash names nothing except when it is empty, the root;
    // both give the root node.
    if (pointer.empty() || pointer[0] != '/') {
        exact = pointer.empty();
        return node;
    }
    const Json* value = &root_;
    std::string key;
    size_t at = 1;
    while (true) {
        size_t slash = pointer.find('/', at);
        std::string_view token(pointer.data() + at, (slash == std::string::npos ? pointer.size() : slash) - at);
        size_t child = node + 1;
        const Json* next = nullptr;
        if (value->is_object()) {
            if (!Unescape(token, key)) return node;
            for (const auto& member : value->get_ref<const Json::object_t&>()) {
                if (member.first == key) {
                    next = &member.second;
                    break;
                }
                // In {"a":[1,2],"b":3} the nodes are root, a, 1, 2, b. Looking for b starts at
                // node 1, adds the three nodes of a and lands on 4. On a match the loop stops
                // first, so `child` is the member's own node.
                child += nodes_[child].size;
            }
        } else if (value->is_array()) {
            size_t index = 0;
            const auto& elements = value->get_ref<const Json::array_t&>();
            if (!ParseIndex(token, index) || index >= elements.size()) return node;
            for (size_t i = 0; i < index; ++i) child += nodes_[child].size;
            next = &elements[index];
        }
        // Reached when the key is missing or the value is a scalar and has no children; `node` is
        // then the nearest enclosing value, and `exact` stays false.
        if (!next) return node;
        node = child;
        value = next;
        if (slash == std::string::npos) {
            exact = true;
            return node;
        }
        at = slash + 1;
    }
}

bool AppendJsonEscape(char c, std::string& out) {
    switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        default: return false;
    }
}

SourcePos JsonDocument::PosAt(size_t offset) const {
    // Once built, the table holds at least the 0 for the first line, so empty means it has not
    // been built yet.
    if (lineStarts_.empty()) {
        lineStarts_.push_back(0);
        for (size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == '\n') lineStarts_.push_back(i + 1);
        }
    }
    auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - 1;
    return PosInLine(text_, *line, static_cast<int>(line - lineStarts_.begin()) + 1, offset);
}

SourcePos JsonDocument::PosOf(const std::string& pointer) const {
    bool exact = false;
    size_t node = Find(pointer, exact);
    return node == kNoKey ? SourcePos{} : PosAt(nodes_[node].value);
}

SourcePos JsonDocument::KeyPosOf(const std::string& pointer) const {
    bool exact = false;
    size_t node = Find(pointer, exact);
    if (node == kNoKey) return {};
    const Node& n = nodes_[node];
    // Without an exact match the node is an enclosing value, and its key would blame a name that
    // has nothing to do with the pointer.
    return PosAt(exact && n.key != kNoKey ? n.key : n.value);
}

std::string JsonDocument::Where(const std::string& pointer) const {
    SourcePos pos = PosOf(pointer);
    return file_ + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column);
}

void JsonDocument::Fail(const std::string& pointer, const std::string& message) const {
    throw JsonError(file_, PosOf(pointer), message);
}

void JsonDocument::FailAtKey(const std::string& pointer, const std::string& message) const {
    throw JsonError(file_, KeyPosOf(pointer), message);
}

// The inverse of Unescape: the key "a/b~" is appended as "a~1b~0". Building pointers by plain
// concatenation would split such a key into two steps.
std::string JsonDocument::Child(const std::string& pointer, std::string_view key) {
    std::string out = pointer;
    out.reserve(pointer.size() + key.size() + 1);
    out += '/';
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Digits need no escaping, and to_string writes no leading zeros, so ParseIndex accepts the
// result.
std::string JsonDocument::Child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

}  // namespace engine
