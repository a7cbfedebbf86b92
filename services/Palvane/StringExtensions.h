#pragma once
#include <string>
#include <string_view>
#include <vector>

// Splitting shorthands of the casual-games SDK.
namespace BriskExtension::StringExtensions {

// Parts between occurrences of `separator`, empty parts removed.
std::vector<std::string> SplitWithoutEmpty(std::string_view text, char separator);
// Parts between occurrences of `separator`, empty parts kept. An empty separator gives the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
// At most `count` parts; the last holds the rest of the text. A count below 1 gives no parts.
std::vector<std::string> Split(std::string_view text, char separator, int count);

}  // namespace BriskExtension::StringExtensions
