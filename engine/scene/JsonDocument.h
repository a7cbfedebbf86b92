#pragma once
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// 1-based place in a data file. Columns count characters (UTF-8 code points), a tab is one.
// Line 0 means "the file as a whole" (it could not be read).
struct SourcePos {
    int line = 0;
    int column = 0;
};

// Every complaint about a data file: what() reads "FILE:LINE:COLUMN: MESSAGE".
class JsonError : public std::runtime_error {
public:
    JsonError(std::string file, SourcePos pos, std::string message);
    const std::string& file() const { return file_; }
    SourcePos pos() const { return pos_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    SourcePos pos_;
    std::string message_;
};

// A data file parsed as JSON with // and /* */ comments, remembering where each value and each
// object key stands so later checks (unknown field, bad reference) can point at the text.
// Values and keys are addressed by JSON Pointer ("" is the root, "/objects/0/name"). Only byte
// offsets are kept while parsing; lines and columns are worked out when a position is asked for.
class JsonDocument {
public:
    static constexpr int kMaxDepth = 256;

    static JsonDocument Parse(std::string_view text, std::string fileName);
    static JsonDocument Load(const std::filesystem::path& path);

    const nlohmann::ordered_json& root() const { return root_; }
    const std::string& file() const { return file_; }

    // The value at that pointer; for a pointer to nothing, the nearest enclosing value.
    SourcePos PosOf(const std::string& pointer) const;
    // The member's key; for array elements, the root or an unknown pointer, PosOf.
    SourcePos KeyPosOf(const std::string& pointer) const;
    std::string Where(const std::string& pointer) const;  // "FILE:LINE:COLUMN"
    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const;
    // The same at the member's key (unknown keys and fields).
    [[noreturn]] void FailAtKey(const std::string& pointer, const std::string& message) const;

    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, size_t index);

    // One parsed value, in the order the parser met them (a value's subtree follows it).
    struct Node {
        size_t value;  // offset of the value
        size_t key;    // offset of its key, or kNoKey
        size_t size;   // nodes in its subtree, itself included
    };
    static constexpr size_t kNoKey = static_cast<size_t>(-1);

private:
    JsonDocument() = default;
    static JsonDocument FromText(std::string text, std::string fileName);
    // The node of the pointer's value or, for a pointer to nothing, of the nearest enclosing one.
    size_t Find(const std::string& pointer, bool& exact) const;
    SourcePos PosAt(size_t offset) const;

    std::string file_;
    std::string text_;
    nlohmann::ordered_json root_;
    std::vector<Node> nodes_;
    mutable std::vector<size_t> lineStarts_;  // made when a position is first asked for
};

// Appends what the one-character escape "\\c" stands for ("\\n" a line break, "\\/" a slash);
// false for any other character (\\u is not one of them).
bool AppendJsonEscape(char c, std::string& out);

}  // namespace engine
