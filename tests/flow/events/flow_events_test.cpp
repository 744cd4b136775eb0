/*
 * Pins down what the flow's event enumerations promise to code that uses them as keys. Their
 * members count up from zero, carry names that no two of the five enumerations share, and convert
 * to exactly those names. A member alone does not identify a channel: the payload type is part of
 * the key, so listeners with and without an argument never hear each other.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/events/FlowEvents.h"
#include "framework/events/EventDisposal.h"
#include "framework/events/EventManager.h"

using namespace flow;
using framework::EventDisposal;
using framework::EventManager;

namespace {

// Adds one enumeration's names to the shared multiset, which keeps duplicates, and requires member
// i to have the value i.
template <class E>
void Collect(std::multiset<std::string>& names, int& count) {
    const auto& table = framework::EnumMembers<E>();
    for (std::size_t i = 0; i < table.Names.size(); ++i) {
        EXPECT_EQ(static_cast<int>(table.Values[i]), static_cast<int>(i)) << table.Names[i];
        names.insert(std::string(table.Names[i]));
        ++count;
    }
}

TEST(FlowEvents, MemberNamesAreDistinctAcrossAllFiveEnumerations) {
    std::multiset<std::string> names;
    int count = 0;
    Collect<MainEnumEvent>(names, count);
    Collect<GameStatesEM>(names, count);
    Collect<PopupsEnum>(names, count);
    Collect<GenerateEnumEM>(names, count);
    Collect<CameraEM>(names, count);
    // A set drops repeated names, so the sizes agree only when no name occurs twice. The sum
    // below, 24, has to follow when a member is added or removed.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(count, 11 + 5 + 3 + 3 + 2);
}

TEST(FlowEvents, MembersStandForTheirNames) {
    EXPECT_EQ(framework::ToString(MainEnumEvent::SetFinishPoint), "SetFinishPoint");
    EXPECT_EQ(framework::ToString(GameStatesEM::OnFail), "OnFail");
    EXPECT_EQ(framework::ToString(PopupsEnum::OpenWinPopup), "OpenWinPopup");
    EXPECT_EQ(framework::ToString(GenerateEnumEM::SetPlayer), "SetPlayer");
    EXPECT_EQ(framework::ToString(CameraEM::StartShake), "StartShake");
}

TEST(FlowEvents, PayloadAndArgumentLessFormsOfOneMemberAreSeparateChannels) {
    EventDisposal disposal;
    int plain = 0, withPayload = 0;
    EventManager::Add(PopupsEnum::OpenWinPopup, [&] { ++plain; }).AddTo(disposal);
    EventManager::Add<int>(PopupsEnum::OpenWinPopup, [&](int reward) { withPayload += reward; }).AddTo(disposal);
    EventManager::Invoke(PopupsEnum::OpenWinPopup);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withPayload, 0);
    EventManager::Invoke<int>(PopupsEnum::OpenWinPopup, 5);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withPayload, 5);
}

}  // namespace
