#ifndef RILO_THREADCALLBACK_H
#define RILO_THREADCALLBACK_H

#include "rilo/IBase.h"
#include "rilo/PFrail.h"

namespace rilo {

/// What a new thread runs: a member function of the target, called without arguments.
/// When the owner is counted, the thread object keeps it alive as long as it lives.
struct ThreadCallback {
    PFrail<IBase> owner;
    void (*function)(void* target);
    void* target;

    ThreadCallback() : owner(), function(nullptr), target(nullptr) {}
    ThreadCallback(const PFrail<IBase>& owner_, void (*function_)(void*), void* target_)
        : owner(owner_), function(function_), target(target_) {}

    /// The callback that runs target->Method(); with countOwner the thread holds a
    /// counted reference to the target's IBase (owner) for its whole life.
    template <class C, void (C::*Method)()>
    static ThreadCallback member(C* target, IBase* owner = nullptr, bool countOwner = false) {
        return ThreadCallback(PFrail<IBase>(owner, countOwner), &callMember<C, Method>, target);
    }

    void run() const { if (function) function(target); }

private:
    template <class C, void (C::*Method)()>
    static void callMember(void* target) {
        (static_cast<C*>(target)->*Method)();
    }
};

} // namespace rilo

#endif
