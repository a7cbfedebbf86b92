// The mia-sim script parser: any text gives steps or one line naming the bad step.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)sim::ParseScript(std::string(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
