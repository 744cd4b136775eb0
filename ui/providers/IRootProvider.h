#pragma once
// Something that shows and hides one piece of content (its root node), with an optional
// transition, and reports when the transition has finished.
#include <functional>

namespace ui {

// A parameterless completion callback; may be empty (nothing is called).
using RootCallback = std::function<void()>;

class IRootProvider {
public:
    virtual ~IRootProvider() = default;
    // Whether the content counts as shown (each kind defines it; see RootProvider kinds).
    virtual bool IsActive() const = 0;
    // Shows the content; `onComplete` runs when the show transition has finished.
    virtual void Show(RootCallback onComplete) = 0;
    // Hides the content; `onComplete` runs once the content is hidden and deactivated.
    virtual void Hide(RootCallback onComplete) = 0;
    // Deactivates the content at once, without a transition.
    virtual void HideInstantly() = 0;
};

}  // namespace ui
