/*
 * Declares the interface through which events, consent and identity values reach whichever
 * analytics client is registered, so callers depend on no concrete class.
 */
#pragma once
#include <map>
#include <string>

namespace Palvane {

using AnalyticsParameters = std::map<std::string, std::string>;

// The analytics client; the concrete one is registered with ReflectionUtility and created by
// FirebaseWrapper.
class IFirebase {
public:
    // Virtual, so deleting through an IFirebase pointer runs the concrete destructor.
    virtual ~IFirebase() = default;

    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    // The implementation has to remember which names it has sent; EngineAnalyticsClient keeps them
    // in a set.
    virtual void LogEventOnce(const std::string& eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserPropertyString(const std::string& name, const std::string& propertyString) = 0;
    virtual std::string AppInstanceId() const = 0;
    virtual void SetAppInstanceId(const std::string& id) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

}  // namespace Palvane
