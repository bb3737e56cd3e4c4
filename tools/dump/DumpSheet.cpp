/*
 * Draws a sprite file or collection as labelled contact sheet pages. The loaded items become a
 * flat list of entries; Measure gives each its sample times, bounds and width, and the layout loop
 * then gives it a page and a position. Pages are created only after that, when their heights are
 * known, and each entry is drawn on its own page. Entries hold plain pointers to the items, so the
 * sprite or collection must outlive them. EntryHeight and DrawEntry must wrap cells by the same
 * rule, or rows would overlap.
 */
#include "dump/DumpSheet.h"

#include "assets/GlyphStripFont.h"
#include "assets/PictureCache.h"
#include "assets/Sprite.h"
#include "assets/SpriteCollection.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
constexpr int SHEET_WIDTH = 1320;
constexpr int MARGIN = 8;
constexpr int GAP = 6;
constexpr int LABEL_HEIGHT = 22;
constexpr int MAX_CELL_WIDTH = SHEET_WIDTH - 2 * MARGIN;
// A longer sheet goes on to further pages, so that every page stays a picture of a sensible size.
constexpr int PAGE_HEIGHT = 4000;
const Color BACKDROP(32, 32, 40);
const Color CHECK_DARK(52, 52, 62);
const Color CHECK_LIGHT(70, 70, 84);
const Color MARKER(255, 64, 160);

// An item drawn whole, or one of its anims alone (index >= 0).
struct Entry
{
    std::string label;
    const SpriteItem* item;
    int anim;
    std::vector<float> times;
    Rect bounds;           // of the drawn pictures over all times, relative to the item's base position
    bool markers;          // layout points only
    int page, x, y, width; // where the entry goes
};

// Only text is folded to lower case, so tail must be given in lower case.
bool EndsWith(const char* text, const char* tail)
{
    const size_t n = std::char_traits<char>::length(text), m = std::char_traits<char>::length(tail);
    if (n < m)
        return false;
    for (size_t i = 0; i < m; ++i)
        if (std::tolower(static_cast<unsigned char>(text[n - m + i])) != tail[i])
            return false;
    return true;
}

// A result of zero means there is nothing to measure at this time; rect is then not used.
int Bounds(const Entry& entry, Rect& rect, float time)
{
    return entry.anim < 0 ? entry.item->GetBounds(rect, time)
                          : entry.item->GetAnim(entry.anim)->GetBounds(rect, time);
}

// Fills in times, bounds, markers and width. It must run before EntryHeight and DrawEntry, which
// read them.
void Measure(Entry& entry)
{
    const float duration =
        entry.anim < 0 ? entry.item->Duration() : entry.item->GetAnim(entry.anim)->Duration();
    // The samples stop short of the end: a duration of 2 gives 0, 0.5, 1 and 1.5 for a whole item,
    // and 0 and 1 for a single anim.
    if (duration <= 0)
        entry.times = {0};
    else if (entry.anim < 0)
        entry.times = {0, duration / 4, duration / 2, duration * 3 / 4};
    else
        entry.times = {0, duration / 2};
    bool any = false;
    // One box is built around the pictures of all the times, so that every cell has the same size
    // and movement shows from cell to cell.
    for (float t : entry.times)
    {
        Rect r;
        if (!Bounds(entry, r, t))
            continue;
        // The first box found replaces the default one, which would otherwise be counted into the
        // union.
        if (!any)
            entry.bounds = r;
        entry.bounds = Rect(std::min(entry.bounds.left, r.left), std::min(entry.bounds.top, r.top),
                            std::max(entry.bounds.right, r.right), std::max(entry.bounds.bottom, r.bottom));
        any = true;
    }
    entry.markers = !any;
    if (!any)
    {
        // The layout points at time 0, with a little room around each marker.
        bool found = false;
        for (int i = 0; i < entry.item->Count(); ++i)
        {
            Vector2 p;
            const SpriteAnim* anim = entry.item->GetAnim(i);
            if (entry.anim >= 0 && i != entry.anim)
                continue;
            if (!anim || !anim->PositionAt(0.0f, p))
                continue;
            const int x = SpritePicture::Round(p.x), y = SpritePicture::Round(p.y);
            entry.bounds =
                found ? Rect(std::min(entry.bounds.left, x - 3), std::min(entry.bounds.top, y - 3),
                             std::max(entry.bounds.right, x + 3), std::max(entry.bounds.bottom, y + 3))
                      : Rect(x - 3, y - 3, x + 3, y + 3);
            found = true;
        }
        // With neither pictures nor points, a small blank cell still keeps the entry and its label
        // on the sheet.
        if (!found)
            entry.bounds = Rect(0, 0, 15, 15);
        entry.times = {0};
    }
    const int cellWidth = std::min(entry.bounds.Width(), MAX_CELL_WIDTH);
    // Each cell brings a gap and the last gap is taken off: four cells of 50 make 4 x 56 - 6 =
    // 218.
    entry.width = static_cast<int>(entry.times.size()) * (cellWidth + GAP) - GAP;
    // The label gets 9 pixels per character, so that a long one over a narrow picture does not run
    // into the next entry.
    entry.width = std::max(entry.width, static_cast<int>(entry.label.size()) * 9);
    entry.width = std::min(entry.width, MAX_CELL_WIDTH);
}

void Checkerboard(Gf2D& display, int x, int y, int w, int h)
{
    // Squares at the right and bottom edges are cut short, so nothing is painted outside w by h.
    for (int cy = 0; cy < h; cy += 8)
        for (int cx = 0; cx < w; cx += 8)
            display.FillRect(x + cx, y + cy, std::min(8, w - cx), std::min(8, h - cy),
                             ((cx + cy) / 8) % 2 ? CHECK_LIGHT : CHECK_DARK);
}

void DrawEntry(Gf2D& display, const Entry& entry, const GlyphStripFont* font)
{
    if (font)
        font->DrawText(display, entry.x, entry.y, entry.label.c_str());
    const int cellWidth = std::min(entry.bounds.Width(), MAX_CELL_WIDTH);
    const int cellHeight = entry.bounds.Height();
    int x = entry.x;
    int y = entry.y + LABEL_HEIGHT;
    for (float t : entry.times)
    {
        // Only an entry whose cells need more than the full sheet width wraps here. Its width was
        // capped at MAX_CELL_WIDTH, so the layout has put it at the left margin, which is why
        // EntryHeight can count with the full width.
        if (x + cellWidth > MARGIN + MAX_CELL_WIDTH)
        {
            x = entry.x;
            y += cellHeight + GAP;
        }
        Checkerboard(display, x, y, cellWidth, cellHeight);
        display.PushState();
        // A cell may be narrower than the bounds, as its width is capped, so the drawing has to be
        // cut off at the cell's edge.
        display.SetClip(x, y, x + cellWidth, y + cellHeight);
        // Shifts the item so that the top left corner of its bounds lands on the cell's corner:
        // with bounds.left at -20 and x at 8, the base is at 28.
        const Vector2 base(static_cast<float>(x - entry.bounds.left),
                           static_cast<float>(y - entry.bounds.top));
        if (entry.markers)
        {
            for (int i = 0; i < entry.item->Count(); ++i)
            {
                Vector2 p;
                const SpriteAnim* anim = entry.item->GetAnim(i);
                if (entry.anim >= 0 && i != entry.anim)
                    continue;
                if (anim && anim->PositionAt(t, p))
                    display.FillRect(static_cast<int>(base.x) + SpritePicture::Round(p.x) - 2,
                                     static_cast<int>(base.y) + SpritePicture::Round(p.y) - 2, 5, 5, MARKER);
            }
        }
        else if (entry.anim < 0)
        {
            entry.item->Draw(display, base, t);
        }
        else
        {
            entry.item->GetAnim(entry.anim)->Draw(display, base, t);
        }
        display.PopState();
        x += cellWidth + GAP;
    }
}

// How far down the entry reaches when its cells wrap within the sheet.
int EntryHeight(const Entry& entry)
{
    const int cellWidth = std::min(entry.bounds.Width(), MAX_CELL_WIDTH);
    // The extra GAP makes up for the last cell in a row needing none. Cells 400 wide give 1310 /
    // 406 = 3 per row, so four times take two rows.
    const int perRow = std::max(1, (MAX_CELL_WIDTH + GAP) / (cellWidth + GAP));
    const int rows = (static_cast<int>(entry.times.size()) + perRow - 1) / perRow;
    return LABEL_HEIGHT + rows * (entry.bounds.Height() + GAP);
}
} // namespace

std::vector<std::unique_ptr<Gf2D>> DrawContactSheet(const char* gamePath, std::FILE* err)
{
    // Declared ahead of the sprite and the collection, so it is destroyed after them; both are
    // given its address.
    PictureCache cache;
    Sprite sprite;
    SpriteCollection collection;
    std::vector<Entry> entries;
    // Each item whole, then, when it has several, each of its anims alone: the anims of an item are often
    // alternatives drawn one at a time (the looks of a block, a button, a digit).
    auto addSprite = [&entries](const Sprite& s)
    {
        for (int i = 0; i < s.Count(); ++i)
        {
            const SpriteItem* item = s.GetItem(i);
            entries.push_back({std::string(s.Name().CStr()) + " " + s.ItemName(i).CStr(),
                               item,
                               -1,
                               {},
                               Rect(),
                               false,
                               0,
                               0,
                               0,
                               0});
            // An item with a single anim gets no extra entry, as the whole item already shows it.
            // Missing anims are skipped without renumbering, so #2 can follow #0.
            for (int a = 0; item->Count() > 1 && a < item->Count(); ++a)
                if (item->GetAnim(a))
                    entries.push_back({"#" + std::to_string(a), item, a, {}, Rect(), false, 0, 0, 0, 0});
        }
    };
    if (EndsWith(gamePath, ".spr"))
    {
        sprite.SetCache(&cache);
        if (!sprite.LoadFromFile(gamePath))
        {
            std::fprintf(err, "tandoval-dump: %s: not a sprite file the game can load\n", gamePath);
            return {};
        }
        addSprite(sprite);
    }
    else if (EndsWith(gamePath, ".gan"))
    {
        collection.SetCache(&cache);
        if (!collection.LoadFromFile(gamePath))
        {
            std::fprintf(err, "tandoval-dump: %s: not a sprite collection the game can load\n", gamePath);
            return {};
        }
        for (int i = 0; i < collection.Count(); ++i)
            if (const Sprite* s = collection.GetSprite(i))
                addSprite(*s);
    }
    else
    {
        std::fprintf(err, "tandoval-dump: %s: a contact sheet needs a .spr or .gan file\n", gamePath);
        return {};
    }

    // Lay the entries out in rows, left to right, and the rows on pages.
    int page = 0, x = MARGIN, y = MARGIN, rowHeight = 0;
    std::vector<int> pageHeights;
    for (Entry& entry : entries)
    {
        Measure(entry);
        // An entry is never wider than MAX_CELL_WIDTH, so it fits once it starts a new row.
        if (x + entry.width > MARGIN + MAX_CELL_WIDTH && x > MARGIN)
        {
            x = MARGIN;
            y += rowHeight + GAP * 2;
            rowHeight = 0;
        }
        const int height = EntryHeight(entry);
        // A page ends only at the start of a row, judged by the height of that row's first entry.
        // A taller entry later in the row, or a single one above PAGE_HEIGHT, makes the page
        // longer. The test on y keeps an empty page from being closed.
        if (x == MARGIN && y > MARGIN && y + height > PAGE_HEIGHT)
        {
            // y already lies two gaps below the last row, so it serves as the height of the
            // finished page.
            pageHeights.push_back(y);
            ++page;
            y = MARGIN;
        }
        entry.page = page;
        entry.x = x;
        entry.y = y;
        x += entry.width + GAP * 3;
        rowHeight = std::max(rowHeight, height);
    }
    // Closes the last page. A file without items still gets one blank page, 16 pixels high, so an
    // empty result from this function means failure.
    pageHeights.push_back(y + rowHeight + MARGIN);

    GlyphStripFont font;
    font.Load("DATA\\FONT.BMP", Color(0, 0, 0));
    // Without a usable font DrawEntry gets null and leaves the labels out; the layout stays the
    // same.
    const GlyphStripFont* labels = font.GetPicture().Width() > 0 ? &font : nullptr;
    std::vector<std::unique_ptr<Gf2D>> pages;
    for (int p = 0; p < static_cast<int>(pageHeights.size()); ++p)
    {
        auto display = std::make_unique<Gf2D>();
        // One failed page drops those already drawn, so the caller gets the whole sheet or
        // nothing.
        if (!display->Create(SHEET_WIDTH, pageHeights[p], 0))
        {
            std::fprintf(err, "tandoval-dump: %s: the sheet is too large to draw\n", gamePath);
            return {};
        }
        display->Clear(BACKDROP);
        for (const Entry& entry : entries)
            if (entry.page == p)
                DrawEntry(*display, entry, labels);
        pages.push_back(std::move(display));
    }
    return pages;
}
