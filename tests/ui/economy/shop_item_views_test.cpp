/*
 * Checks how a shop list reacts to choosing an entry, using two items of which one is locked.
 * Selecting a locked entry moves the preview to it, while selecting an open one spends currency
 * and leaves the preview alone. The selection state of each item is replaced by a recorder, and as
 * the recorders write to one shared log, the order of calls across items can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/PlayerStoreFixture.h"
#include "meta/currency/Currency.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "ui/economy/ShopItemViews.h"

namespace {

using namespace meta;
using platform::SceneNode;

// Records what the screen asks of an item's selection state.
class RecordingSelected : public ISelected {
public:
    // The log is kept by reference and has to outlive the recorder. The initial selected flag is
    // set without an entry, so the log holds calls made by the code under test only.
    explicit RecordingSelected(std::vector<std::string>& log, std::string name, bool selected = false)
        : _log(log), _name(std::move(name)), _selected(selected) {}
    void Select() override {
        _selected = true;
        _log.push_back("select " + _name);
    }
    void Deselect() override {
        _selected = false;
        _log.push_back("deselect " + _name);
    }
    bool IsSelected() override { return _selected; }

private:
    std::vector<std::string>& _log;
    std::string _name;
    bool _selected;
};

class ShopItemViewsTest : public PlayerStoreFixture {
protected:
    std::shared_ptr<ShopItem> Item(const std::string& name, bool locked, bool selected) {
        auto item = std::make_shared<ShopItem>();
        item->SetName(name);
        // Despite its name, a true IsUnlockable marks an item that is still locked.
        item->IsUnlockable = locked;
        item->Selected = std::make_shared<RecordingSelected>(log, name, selected);
        auto price = std::make_unique<CurrencyPrice>();
        price->Currency.Set(coins);
        price->Count = 10;
        item->Product._price = std::move(price);
        return item;
    }
    shop::ShopItemUI* Entry(std::shared_ptr<ShopItem> item, shop::SelectionContext* context) {
        SceneNode* node = SceneNode::Create(item->Name());
        node->SetActive(false);  // enabled once wired, as a loaded entry would be
        auto* entry = node->AddComponent<shop::ShopItemUI>();
        entry->Item.Set(std::move(item));
        entry->SelectContext = context;
        SceneNode* price = SceneNode::Create("Price");
        price->SetParent(node);
        entry->PriceVisualizer = price->AddComponent<shop::PriceUI>();
        SceneNode* marker = SceneNode::Create("Marker");
        marker->SetParent(node);
        // A bare UIBehaviour serves as the selection marker; these tests never look at it.
        entry->Selection = marker->AddComponent<ui::UIBehaviour>();
        return entry;
    }

    platform::Engine& engine = Engine();
    std::shared_ptr<Currency> coins = [] {
        auto c = std::make_shared<Currency>();
        c->SetName("Coins");
        return c;
    }();
    std::vector<std::string> log;
};

TEST_F(ShopItemViewsTest, ALockedEntryIsPreviewedAndAnUnlockedOneBought) {
    auto* context = SceneNode::Create("List")->AddComponent<shop::SelectionContext>();
    auto* locked = Entry(Item("Hat", true, false), context);
    auto* open = Entry(Item("Cap", false, true), context);
    // Both entries join the list while their nodes are inactive, so it is complete before the
    // first one is enabled.
    context->Context = {locked, open};
    locked->Node().SetActive(true);
    open->Node().SetActive(true);
    engine.Step(0.02f);
    EXPECT_FALSE(locked->PriceVisualizer->Node().ActiveSelf()) << "a locked item hides its price";
    EXPECT_TRUE(open->PriceVisualizer->Node().ActiveSelf());
    EXPECT_EQ(context->PreviewSelected(), open) << "the item reporting itself selected";

    locked->Select();
    EXPECT_EQ(context->PreviewSelected(), locked);
    // "select Cap" comes from the start, when the context took the item that already reported
    // itself selected. Choosing Hat then deselects Cap before selecting Hat.
    EXPECT_EQ(log, (std::vector<std::string>{"select Cap", "deselect Cap", "select Hat"}));

    coins->Count(15);
    open->Select();  // bought, not selected
    // The price is 10, so 15 coins leave 5.
    EXPECT_EQ(coins->Count(), 5);
    EXPECT_EQ(context->PreviewSelected(), locked);
}

}  // namespace
