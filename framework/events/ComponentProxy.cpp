#include "framework/events/ComponentProxy.h"

#include "framework/events/EventExceptions.h"

namespace framework {

const SubscriptionToken& ComponentProxy::Subscription() const {
    throw NotImplementedException("ComponentProxy.Subscription");
}

}  // namespace framework
