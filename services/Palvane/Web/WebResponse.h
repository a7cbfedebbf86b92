#pragma once
#include <string>

namespace Palvane::Web {

// A web response: its text is the one read when the response arrived.
class WebResponse {
public:
    explicit WebResponse(std::string text = {}) : cachedText(std::move(text)) {}
    const std::string& Text() const { return cachedText; }

private:
    std::string cachedText;
};

}  // namespace Palvane::Web
