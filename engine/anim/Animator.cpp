/*
 * Stores named parameters in one map per type and announces each set through ParameterChanged. A
 * setter writes its map before it raises the event, so a subscriber that reads the value back gets
 * the new one. Reading an unknown name gives 0 or false and adds no entry. Clearing a trigger, by
 * reset or by consuming it, raises no event.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Guard.h"

namespace engine {

namespace {
// Uses find because operator[] would insert the missing name, and cannot be called on a const map.
template <class M, class V>
V Lookup(const M& m, const std::string& k, V fallback) {
    auto it = m.find(k);
    return it == m.end() ? fallback : it->second;
}
}  // namespace

void Animator::SetInteger(const std::string& name, int value) {
    ints_[name] = value;
    ParameterChanged.Invoke(name);
}
int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name, 0); }

void Animator::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    ParameterChanged.Invoke(name);
}
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.f); }

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    ParameterChanged.Invoke(name);
}
bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name, false); }

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    ++triggerCounts_[name];
    ParameterChanged.Invoke(name);
}

// Leaves triggerCounts_ alone. An unknown name gets an entry here, so HasParameter is true for it
// afterwards.
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }
bool Animator::IsTriggerSet(const std::string& name) const { return Lookup(triggers_, name, false); }

// Of several readers only the first after a SetTrigger gets true; two sets before a read still
// give one true.
bool Animator::ConsumeTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}

int Animator::TriggerCount(const std::string& name) const { return Lookup(triggerCounts_, name, 0); }

bool Animator::HasParameter(const std::string& name) const {
    return ints_.count(name) || floats_.count(name) || bools_.count(name) || triggers_.count(name);
}

#undef ENGINE_ANIMATOR_NOTIFY

}  // namespace engine
