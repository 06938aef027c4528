/*
 * Checks the item inventory popup against the player's item table on a booted game. Tests add
 * items directly to the player's data, show the popup, then compare its rows with the scene
 * objects under the scroll content. Rows are built when the popup is shown and dropped when it
 * hides, so items have to be added before Show. An item that was owned once keeps its row at count
 * 0, and the line saying there are no items appears only when nothing is listed.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/GameHarness.h"
#include "data/DataManager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "progression/UIItem.h"
#include "progression/UIItemManager.h"

namespace {

constexpr const char* ItemsPath = "Canvas2d/4_Popup/Popups/Items/";

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Boot()) << game.error;
    game.Frame();
    popups = PopupManager::Instance();
    // The popup can be fetched before it is shown, so tests hold the pointer while it is still
    // closed.
    inventory = popups->GetPopup<UIItemManager>(PopupType::Items);
    ASSERT_NE(inventory, nullptr);
  }

  MyInfo& Player() { return *DataManager::Instance()->myInfo; }
  engine::SceneObject* Content() const { return game.Find(std::string(ItemsPath) + "ScrollView/Content"); }

  GameHarness game;
  PopupManager* popups = nullptr;
  UIItemManager* inventory = nullptr;
};

TEST_F(InventoryTest, NewPlayerSeesOnlyTheNoneLine) {
  popups->Show(PopupType::Items, {});
  game.Frame();
  EXPECT_TRUE(game.IsShown(std::string(ItemsPath) + "Text"));
  EXPECT_EQ(game.Find(std::string(ItemsPath) + "Text")->GetComponent<engine::Text>()->text,
            "No items have been acquired.");
  EXPECT_EQ(game.Find(std::string(ItemsPath) + "Text_Main")->GetComponent<engine::Text>()->text, "Item Inventory");
  EXPECT_TRUE(inventory->Rows().empty());
  EXPECT_EQ(Content()->ChildCount(), 0u);
}

TEST_F(InventoryTest, AnEntryAtCountZeroIsListedAndHidesTheNoneLine) {
  Player().AddItem(5);
  Player().UseItem(5, 1);
  // One is added and one used, which leaves the entry in the table with count 0.
  ASSERT_EQ(Player().GetItems(5), 0);
  popups->Show(PopupType::Items, {});
  // Checked without running a frame: Show itself builds the rows and hides the line.
  EXPECT_FALSE(game.IsShown(std::string(ItemsPath) + "Text"));
  ASSERT_EQ(inventory->Rows().size(), 1u);
  EXPECT_EQ(inventory->Rows()[0]->CountText()->text, "0");
  // Names are indexed from 0 and kinds from 1, so kind 5 has name 4.
  EXPECT_EQ(inventory->Rows()[0]->NameText()->text, Strings::Get().GetItemNames(4));
}

TEST_F(InventoryTest, RowsFollowTheTableOrderWithNameColoursByRarity) {
  // The table keeps insertion order; kinds below Metal are never listed.
  for (int kind : {8, 4, 4, 6, 2}) Player().AddItem(kind);
  popups->Show(PopupType::Items, {});
  game.Frame();
  const auto& rows = inventory->Rows();
  // Five additions give three rows: 8, then 4 with count 2, then 6. Adding 4 again raises its
  // count without a new row, and 2 is left out.
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(Content()->ChildCount(), 3u);
  const UIItem* row = rows[0];
  // Guards the indexes 0 and 1 used in the expected colours.
  ASSERT_GE(row->colors.size(), 2u);
  struct Expected {
    int kind;
    const char* count;
    engine::Color colour;
  };
  const Expected expected[] = {{8, "1", row->colors[1]}, {4, "2", engine::Color::White()}, {6, "1", row->colors[0]}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->CountText()->text, expected[i].count) << i;
    EXPECT_EQ(rows[i]->NameText()->text, Strings::Get().GetItemNames(expected[i].kind - 1)) << i;
    EXPECT_EQ(rows[i]->NameText()->color, expected[i].colour) << i;
    EXPECT_EQ(rows[i]->ItemImage()->sprite, inventory->GetSprite(expected[i].kind)) << i;
    EXPECT_EQ(rows[i]->GetObject()->Parent(), Content()) << i;
  }
  // A larger y is higher up, so the first row stands above the second.
  EXPECT_GT(rows[0]->GetTransform().LocalPosition().y, rows[1]->GetTransform().LocalPosition().y);

  // Hidden, the rows go; shown again, they are built anew.
  popups->Hide();
  EXPECT_TRUE(inventory->Rows().empty());
  // The list empties on Hide, while the scene objects are checked a frame later.
  game.Frame();
  EXPECT_EQ(Content()->ChildCount(), 0u);
  popups->Show(PopupType::Items, {});
  game.Frame();
  EXPECT_EQ(Content()->ChildCount(), 3u);
}

}  // namespace
