#pragma once
// A parameter store (int, float, bool, trigger) that visual components read:
// authoring decides what a parameter shows, by subscribing to
// ParameterChanged or reading the values. A trigger stays set until a
// reader consumes it (or ResetTrigger); every SetTrigger is counted, so
// tests can see how often one fired.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Animator : public Component {
public:
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // True (and the trigger cleared) when it was set.
    bool ConsumeTrigger(const std::string& name);
    // How many times SetTrigger(name) was called.
    int TriggerCount(const std::string& name) const;

    bool HasParameter(const std::string& name) const;

    // Raised with the parameter's name on every Set (also for an unchanged value).
    Event<const std::string&> ParameterChanged;

private:
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> triggerCounts_;
};

}  // namespace engine
