/*
 * Joins an item list and a scroll bar into one control whose rows follow the bar's position pixel
 * for pixel. The bar leads: its reports reach OnEvent, which has FollowScrollBar move the rows,
 * while a press on a row is passed on under the list box's own id. Adding or removing a row and
 * Layout end in UpdateRange, which sets the bar's range to the pixels of rows that do not fit the
 * text area. SetSkin has to come before Layout, because Layout measures the parts from the skin.
 */
#include "ui/ListBox.h"

#include "app/ClickTarget.h"
#include "assets/SpriteAnim.h"
#include "assets/SpriteCollection.h"
#include "assets/SpriteItem.h"
#include "graphics/BlitRows.h"
#include "ui/ScrollBar.h"
#include "ui/SpriteButton.h"
#include "ui/SpriteFace.h"
#include "ui/SpriteItemList.h"
#include "ui/SpriteSlideBar.h"

#include <algorithm>
#include <memory>

namespace
{
// Layout anims of the skin's SpriteItem 0 of sprite 0.
constexpr int32_t UP_BOX = 0;
constexpr int32_t DOWN_BOX = 1;
constexpr int32_t TRACK_BOX = 2;
constexpr int32_t TEXT_BOX = 3;
constexpr int32_t WHOLE_BOX = 4;
// Sizes the array in Layout and bounds its loop, so it has to stay one above the highest box
// number.
constexpr int32_t LAYOUT_ANIMS = 5;

Vector2 SizeOf(const Rect& bounds)
{
    return Vector2(static_cast<float>(bounds.Width()), static_cast<float>(bounds.Height()));
}

// Takes three neighbouring sprites: first = 5 gives the button 5, 6 and 7.
void Skin(SpriteButton& button, const SpriteCollection& collection, int32_t first)
{
    button.SetNormalFrame(collection.GetSprite(first));
    button.SetHoverFrame(collection.GetSprite(first + 1));
    button.SetPressedFrame(collection.GetSprite(first + 2));
}
} // namespace

ListBox::ListBox()
{
    auto list = std::make_unique<SpriteItemList>();
    list->SetId(ITEM_LIST_ID);
    list->SetName("List Box");
    list->SetPosition(Vector2(0.0f, 0.0f));
    list->SetSize(Vector2(100.0f, 50.0f));
    list->SetListener(this);
    // The plain pointer is taken before the move hands the part to the form. The form owns it from
    // then on, so itemList and scrollBar are never deleted here and hold only as long as the
    // children do.
    itemList = list.get();
    AddChild(std::move(list));

    auto bar = std::make_unique<ScrollBar>();
    bar->SetId(SCROLL_BAR_ID);
    bar->SetPosition(Vector2(100.0f, 0.0f));
    bar->SetSize(Vector2(20.0f, 50.0f));
    bar->SetListener(this);
    scrollBar = bar.get();
    AddChild(std::move(bar));
}

int ListBox::OnEvent(int32_t controlId, int code, int px, int py)
{
    if (controlId == SCROLL_BAR_ID &&
        (code == EVENT_LINE_UP || code == EVENT_LINE_DOWN || code == EVENT_THUMB_MOVED))
    {
        // The bar can move several positions between two line reports, so the rows are set from
        // its position rather than moved one pixel per report.
        FollowScrollBar();
    }
    else if (controlId == ITEM_LIST_ID && code == EVENT_SELECT)
    {
        // A list box without a listener of its own (the root) keeps the report.
        Form* receiver = FindListener();
        if (receiver && receiver != this)
            receiver->OnEvent(id, EVENT_SELECT, px, py);
    }
    return 1;
}

void ListBox::SetStyle(int flags)
{
    itemList->SetTextStyle(flags);
}

void ListBox::SetEnabled(int flag)
{
    Form::SetEnabled(flag);
    // ScrollBar::Update and ListClickTargets test the bar's own flag, so it has to change with the
    // form's.
    scrollBar->SetEnabled(flag);
}

// Gives each row in screen coordinates with its place: -1 above the text area, 1 below it, 0 at
// least partly in sight. With an area 50 high, rows of 15 and an offset of -37, row 0 covers -37
// to -23 and gets -1, row 2 covers -7 to 7 and is cut to 0 to 7, and row 6 starts at 53 and gets
// 1.
void ListBox::ListClickTargets(Array<ClickTarget>& targets) const
{
    if (id == 0 || !IsVisible() || !IsEnabled())
        return;
    ClickTarget target;
    target.id = id;
    target.area = ScreenArea();
    const Rect text = itemList->GetTextArea();
    const Point textTopLeft = itemList->LocalToScreen(Point(text.left, text.top));
    const int32_t top = textTopLeft.y;
    // The last pixel inside the area, as rowBottom is the last inside its row; without the - 1
    // neighbouring rows would share a pixel line.
    const int32_t bottom = top + text.bottom - text.top - 1;
    const int32_t height = itemList->GetItemHeight();
    const int32_t firstTop = top + BlitRows::Trunc(itemList->GetScrollOffset());
    for (int32_t i = 0; i < itemList->Count(); ++i)
    {
        ClickTarget::Row row;
        row.text = itemList->GetText(i);
        const int32_t rowTop = firstTop + height * i;
        const int32_t rowBottom = rowTop + height - 1;
        row.where = rowBottom < top ? -1 : (rowTop > bottom ? 1 : 0);
        if (row.where == 0)
            row.area = Rect(textTopLeft.x, std::max(rowTop, top), textTopLeft.x + text.right - text.left - 1,
                            std::min(rowBottom, bottom));
        target.rows.Append(row);
    }
    target.scrolls = scrollBar->IsVisible() && scrollBar->IsEnabled() && scrollBar->GetRange() > 0 ? 1 : 0;
    target.scrollUp = scrollBar->GetUpButton()->ScreenArea();
    target.scrollDown = scrollBar->GetDownButton()->ScreenArea();
    targets.Append(target);
}

int ListBox::Layout()
{
    const SpriteItem* layout = SpriteFace::Picture(skin);
    if (!layout)
        return 0;
    // All boxes are read before anything is set, so a missing one cannot leave the parts half laid
    // out.
    Rect boxes[LAYOUT_ANIMS];
    for (int32_t i = 0; i < LAYOUT_ANIMS; ++i)
    {
        const SpriteAnim* anim = layout->GetAnim(i);
        if (!anim || !anim->GetBounds(boxes[i], 0.0f))
            return 0;
    }
    const Rect& whole = boxes[WHOLE_BOX];
    const Rect& text = boxes[TEXT_BOX];
    SetSize(SizeOf(whole));
    itemList->SetSize(SizeOf(whole));
    // The item list stands at the whole box's corner, so the text area is measured from there: a
    // whole box from 10 and a text box from 14 give 4.
    const int32_t textLeft = text.left - whole.left;
    const int32_t textTop = text.top - whole.top;
    itemList->SetTextArea(Rect(textLeft, textTop, textLeft + text.Width(), textTop + text.Height()));

    // The buttons need their sizes before the bar gets its own, because ScrollBar::SetSize stacks
    // the parts by the button heights. The bar's height is the sum of the three boxes, which
    // leaves the track the height of its box.
    scrollBar->GetTrack()->SetSize(SizeOf(boxes[TRACK_BOX]));
    scrollBar->GetDownButton()->SetSize(SizeOf(boxes[DOWN_BOX]));
    scrollBar->GetUpButton()->SetSize(SizeOf(boxes[UP_BOX]));
    scrollBar->GetThumb()->FitToImage();
    const int32_t barWidth =
        std::max({boxes[UP_BOX].Width(), boxes[DOWN_BOX].Width(), boxes[TRACK_BOX].Width()});
    const int32_t barHeight = boxes[UP_BOX].Height() + boxes[TRACK_BOX].Height() + boxes[DOWN_BOX].Height();
    scrollBar->SetSize(Vector2(static_cast<float>(barWidth), static_cast<float>(barHeight)));
    scrollBar->SetPosition(
        Vector2(static_cast<float>(boxes[UP_BOX].left), static_cast<float>(boxes[UP_BOX].top)));
    // The height of the text area and of the thumb may have changed; this sets the range anew and
    // places the thumb again.
    UpdateRange();
    return 1;
}

void ListBox::SetPositionFrom(const SpriteAnim* anim)
{
    Vector2 corner;
    if (SpriteFace::Corner(anim, corner))
        SetPosition(corner);
}

// Only hands out the sprites; sizes and places stay as they are until Layout runs. Null keeps the
// former skin.
void ListBox::SetSkin(const SpriteCollection* collection)
{
    if (!collection)
        return;
    skin = collection->GetSprite(0);
    itemList->SetNormalFrame(collection->GetSprite(0));
    itemList->SetDisabledFrame(collection->GetSprite(12));
    scrollBar->GetTrack()->SetNormalFrame(collection->GetSprite(1));
    Skin(*scrollBar->GetThumb(), *collection, 2);
    Skin(*scrollBar->GetUpButton(), *collection, 5);
    Skin(*scrollBar->GetDownButton(), *collection, 8);
}

int ListBox::AddItem(const String& text, const Sprite* picture)
{
    return InsertItem(text, itemList->Count(), picture);
}

int ListBox::InsertItem(const String& text, int32_t index, const Sprite* picture)
{
    if (index < 0 || index > itemList->Count())
        return 0;
    itemList->InsertText(index, text);
    // Texts and pictures are matched by index, so a row without a picture puts in its null too.
    itemList->InsertPicture(index, picture);
    // Comes before UpdateRange, since a taller picture changes the row height that the range is
    // computed from.
    TakePictureSize(picture);
    UpdateRange();
    return 1;
}

int ListBox::RemoveItem(int32_t index)
{
    if (index < 0 || index >= itemList->Count())
        return 0;
    itemList->RemoveText(index);
    itemList->RemovePicture(index);
    // The rows after the removed one move down an index, so a kept selection could name another
    // row.
    itemList->SetSelectedIndex(-1);
    UpdateRange();
    return 1;
}

String ListBox::GetItemText(int32_t index) const
{
    return index >= 0 && index < itemList->Count() ? itemList->GetText(index) : String();
}

int32_t ListBox::GetItemCount() const
{
    return itemList->Count();
}

int32_t ListBox::GetSelection() const
{
    return itemList->GetSelectedIndex();
}

// Sends no EVENT_SELECT and does not scroll; ShowItem brings the row in sight.
void ListBox::SetSelection(int32_t index)
{
    itemList->SetSelectedIndex(index >= 0 && index < itemList->Count() ? index : -1);
}

// Works in scroll positions, which are pixels from the top of row 0. With rows of 15, an area 50
// high and position 0, row 5 ends at 90, so the position becomes 40 and the row stands at the
// bottom edge.
void ListBox::ShowItem(int32_t index)
{
    if (index < 0 || index >= itemList->Count())
        return;
    const Rect area = itemList->GetTextArea();
    const int32_t height = itemList->GetItemHeight();
    const int32_t top = height * index;
    const int32_t position = scrollBar->GetScrollPosition();
    if (top < position)
        scrollBar->SetScrollPosition(top);
    else if (top + height > position + (area.bottom - area.top))
        scrollBar->SetScrollPosition(top + height - (area.bottom - area.top));
    FollowScrollBar();
}

int32_t ListBox::GetFirstVisibleItem() const
{
    if (itemList->Count() == 0)
        return -1;
    // An offset of -37 with rows of 15 gives 37 / 15 = 2: two rows are wholly hidden and the third
    // is partly in sight.
    return -BlitRows::Trunc(itemList->GetScrollOffset()) / itemList->GetItemHeight();
}

// Row tops are measured from the top of the text area. With ten rows of 15, an area 50 high and an
// offset of -37, rows 2 to 5 start at -7, 8, 23 and 38, so the result is 4.
int32_t ListBox::GetVisibleItemCount() const
{
    const Rect area = itemList->GetTextArea();
    const int32_t height = itemList->GetItemHeight();
    const int32_t firstTop = BlitRows::Trunc(itemList->GetScrollOffset());
    int32_t shown = 0;
    for (int32_t i = 0; i < itemList->Count(); ++i)
    {
        const int32_t rowTop = firstTop + height * i;
        if (rowTop + height > 0 && rowTop < area.bottom - area.top)
            ++shown;
    }
    return shown;
}

// Ten rows of 15 in an area 50 high give a range of 100; rows that all fit give 0, which hides the
// thumb. SetRange has already pulled the position inside the new range when FollowScrollBar reads
// it.
void ListBox::UpdateRange()
{
    const Rect area = itemList->GetTextArea();
    const int32_t overflow = itemList->GetItemHeight() * itemList->Count() - (area.bottom - area.top);
    scrollBar->SetRange(overflow > 0 ? overflow : 0);
    // Rows scrolled further than the new range allows would leave rows above them hidden for good.
    if (-BlitRows::Trunc(itemList->GetScrollOffset()) > scrollBar->GetRange())
        FollowScrollBar();
}

void ListBox::FollowScrollBar()
{
    itemList->ResetScroll();
    // ScrollDown undoes a step that would pass the last row, so single pixels bring the rows as
    // far as they can go where one large step might be undone whole.
    for (int32_t i = 0; i < scrollBar->GetScrollPosition(); ++i)
        itemList->ScrollDown(1);
}

// Width and height grow separately: after a 24 by 24 picture, one of 30 by 20 makes the largest
// size 30 by 24 and leaves the row height alone. Removing an item does not shrink them.
void ListBox::TakePictureSize(const Sprite* picture)
{
    Rect bounds;
    const SpriteItem* face = SpriteFace::Picture(picture);
    if (!face || !face->GetBounds(bounds, 0.0f))
        return;
    Vector2 largest = itemList->GetMaxPictureSize();
    if (static_cast<float>(bounds.Width()) > largest.x)
        largest.x = static_cast<float>(bounds.Width());
    if (static_cast<float>(bounds.Height()) > largest.y)
    {
        largest.y = static_cast<float>(bounds.Height());
        itemList->SetItemHeight(bounds.Height());
    }
    itemList->SetMaxPictureSize(largest);
}
