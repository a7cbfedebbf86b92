#pragma once
#include <string>

namespace Palvane {

// Base of the framework's services. The facade brings each up once during its initialization.
class CoreService {
public:
    virtual ~CoreService() = default;

    // Brings the service up; false (or an exception) reports a failure.
    virtual bool Initialize() { return true; }
    virtual void Deinitialize() {}

    // When true, a failure of this service fails the whole framework initialization.
    virtual bool FailCoreInitializationOnServiceInitializationFail() const { return false; }

    // The name used in logs and in the facade's list of ignored failure types.
    virtual std::string TypeName() const;
};

}  // namespace Palvane
