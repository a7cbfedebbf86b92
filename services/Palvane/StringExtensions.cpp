/*
 * Cuts text into owned strings, so the parts outlive the text they came from; SplitWithoutEmpty
 * filters the result of the unlimited Split, while the counted Split stops cutting early.
 */
#include "services/Palvane/StringExtensions.h"

namespace BriskExtension::StringExtensions {

std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (const std::string& part : Split(text, std::string_view(&separator, 1)))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    // find would match an empty separator at the same position forever, since start would never
    // advance.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::vector<std::string> Split(std::string_view text, char separator, int count) {
    std::vector<std::string> parts;
    if (count < 1) return parts;
    size_t start = 0;
    // One slot is kept for the rest: "a,b,c" with ',' and count 2 gives "a" and "b,c".
    while (static_cast<int>(parts.size()) < count - 1) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace BriskExtension::StringExtensions
