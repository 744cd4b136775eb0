#pragma once
// A scene-side lock: locked or unlocked from IsLockedAtStart when created, firing the matching
// callback then and on every change (Unlock only when locked, Lock only when unlocked). Its state
// lasts while the scene is loaded; nothing is stored. The callbacks are set by code.
#include "framework/events/Delegate.h"
#include "platform/core/Component.h"

namespace meta {

struct UnlockableCallbacks {
    framework::Action<> _locked;
    framework::Action<> _unlocked;
    void OnLocked() const {
        if (_locked) _locked();
    }
    void OnUnlocked() const {
        if (_unlocked) _unlocked();
    }
};

class MonoUnlock : public platform::Component {
public:
    bool IsLockedAtStart = false;
    UnlockableCallbacks callbacks;

    virtual void Unlock();
    virtual void Lock();
    virtual bool IsLocked() const { return IsLockedInternal; }

    void Awake() override;
    void VisitFields(platform::FieldVisitor& v) override;

protected:
    bool IsLockedInternal = false;
};

}  // namespace meta
