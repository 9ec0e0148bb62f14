// The two lists of the tool-bar customisation: what a drag over each answers and what a drop
// makes the dialog do, by where the drag started.
#include "editor/app/drag_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tav::app {
namespace {

class RecordingOwner : public DragListOwner {
 public:
  std::vector<std::string> calls;
  void OnAdd() override { calls.push_back("add"); }
  void OnRemove() override { calls.push_back("remove"); }
  void MoveCurrent(int row) override { calls.push_back("move " + std::to_string(row)); }
  void ShowDropArrow() override { calls.push_back("show"); }
  void HideDropArrow() override { calls.push_back("hide"); }
  void MoveDropArrow(const ScreenRect& r) override {
    calls.push_back("arrow " + std::to_string(r.top));
  }
};

// The bar list (reorderable) and the available list, as the dialog sets them up.
struct Lists {
  Lists() {
    bar.SetOwner(&owner);
    bar.SetReorderable(true);
    available.SetOwner(&owner);
  }
  RecordingOwner owner;
  DragListRules bar, available;
};

TEST(DragListTest, ADropActsByWhereTheDragStarted) {
  struct Case {
    const char* name;
    bool fromBar;         // else from the available list
    bool ontoBar;         // else onto the available list
    int rowUnderPointer;  // the last row the drag was over
    DropEffect over;
    std::vector<std::string> dropCalls;
  };
  const Case cases[] = {
      {"available onto the bar adds", false, true, 2, DropEffect::kMove, {"add"}},
      {"bar onto available removes", true, false, 0, DropEffect::kMove, {"remove"}},
      {"available onto itself does nothing", false, false, 1, DropEffect::kNone, {}},
      {"bar onto itself moves", true, true, 3, DropEffect::kMove, {"move 3"}},
      {"bar below its last row moves nothing", true, true, -1, DropEffect::kMove, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lists lists;
    DragListRules& source = c.fromBar ? lists.bar : lists.available;
    DragListRules& target = c.ontoBar ? lists.bar : lists.available;
    source.BeginDrag();
    target.Enter(true, c.rowUnderPointer);
    EXPECT_EQ(target.Over(true, c.rowUnderPointer, ScreenRect{0, 40, 100, 56}), c.over);
    lists.owner.calls.clear();
    if (c.over != DropEffect::kNone) { EXPECT_TRUE(target.Drop(true)); }
    EXPECT_EQ(lists.owner.calls, c.dropCalls);
    source.EndDrag();
    EXPECT_EQ(lists.owner.calls.back(), "hide") << "the end of a drag hides the arrow";
    EXPECT_FALSE(source.Dragging());
  }
}

TEST(DragListTest, TheArrowFollowsTheRowUnderThePointerWithinTheBarList) {
  Lists lists;
  lists.bar.BeginDrag();
  EXPECT_EQ(lists.bar.Enter(true, 1), DropEffect::kMove);
  lists.bar.Over(true, 2, ScreenRect{0, 32, 100, 48});
  lists.bar.Over(true, -1, ScreenRect{});
  EXPECT_EQ(lists.owner.calls,
            (std::vector<std::string>{"show", "show", "arrow 32", "hide"}));
  EXPECT_EQ(lists.bar.DropRow(), -1);
  // A drag from the bar over the available list shows no arrow.
  lists.owner.calls.clear();
  EXPECT_EQ(lists.available.Over(true, 0, ScreenRect{}), DropEffect::kMove);
  EXPECT_TRUE(lists.owner.calls.empty());
}

TEST(DragListTest, DataWithoutTheFormatIsRefusedEverywhere) {
  Lists lists;
  lists.available.BeginDrag();
  for (DragListRules* list : {&lists.bar, &lists.available}) {
    EXPECT_EQ(list->Enter(false, 0), DropEffect::kNone);
    EXPECT_EQ(list->Over(false, 0, ScreenRect{}), DropEffect::kNone);
    EXPECT_FALSE(list->Drop(false));
  }
  EXPECT_TRUE(lists.owner.calls.empty());
}

TEST(DragListTest, TheDragDataNamesTheRow) {
  EXPECT_EQ(DragRowOf(DragRowText(12)), 12);
  for (const char* bad : {"", "x", "-1", "3a", "99999999999"}) EXPECT_EQ(DragRowOf(bad), -1) << bad;
}

}  // namespace
}  // namespace tav::app
