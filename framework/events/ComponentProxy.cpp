/*
 * Supplies the component's Subscription getter, which throws because it has no token to return.
 */
#include "framework/events/ComponentProxy.h"

#include "framework/config/Errors.h"

namespace framework {

const SubscriptionToken& ComponentProxy::Subscription() const {
    throw NotImplementedError("ComponentProxy.Subscription is not implemented");
}

}  // namespace framework
