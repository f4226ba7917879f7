#pragma once
// The page queue (the report procedures' `KolejkaStron`): every page of a report run as a compact
// display list, in page order. The same pages feed every renderer (PDF, printer, PNG, preview, text
// trace), and they stay editable after the run: page-of-pages numbers and copy captions are stamped
// into stored pages, and copies are prepared on the queue.
//
// A page holds items of fixed size (text runs, lines, boxes, images, bar codes) in painting order,
// the bytes of their texts in one buffer, and a mark for every band printed on it. Fonts, control
// labels and images live once in the queue and are referred to by number, so a page costs a few
// kilobytes and no raster.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/report/fonts.h"
#include "platform/runtime/report/units.h"

namespace kv::report {

enum class ItemKind : std::uint8_t { Text, Line, Box, Image, Barcode };
enum class Align : std::uint8_t { Left = 0, Center = 1, Right = 2 };

// Item flags.
constexpr std::uint8_t kAlignMask = 0x03;
constexpr std::uint8_t kBackground = 0x04;  // a text control's fill behind its text (not traced)

struct Item {
  std::int32_t x = 0, y = 0, w = 0, h = 0;  // page position, thousandths of an inch (a line: from
                                            // (x,y) to (x+w,y+h))
  Color color = kBlack;     // text, line or border colour
  Color fill = kNoColor;    // fill of a box or behind a text
  std::uint32_t text = 0;   // Text, Barcode: offset of the text in the page's buffer; Image: image id
  std::uint32_t size = 0;   // Text, Barcode: bytes of the text
  std::uint32_t label = 0;  // the control's label id in the queue (0: none)
  std::uint16_t font = 0;   // Text, Barcode: font id; Line, Box: line width in thousandths
  ItemKind kind = ItemKind::Text;
  std::uint8_t flags = 0;

  Align align() const { return static_cast<Align>(flags & kAlignMask); }
};

// A band printed on a page: its label id, number, vertical position and its first item.
struct BandMark {
  std::uint32_t label = 0;
  std::int32_t number = 0;
  std::int32_t y = 0;
  std::uint32_t firstItem = 0;
};

struct Page {
  std::int32_t width = 0, height = 0;  // paper, thousandths of an inch
  std::int32_t number = 0;             // the page number the report printed it as
  std::vector<Item> items;
  std::string chars;  // texts of the items
  std::vector<BandMark> bands;

  std::string_view textOf(const Item& item) const {
    return std::string_view(chars.data() + item.text, item.size);
  }
  // Adds a text or bar-code item with its text; gives the item to finish.
  Item& addText(ItemKind kind, std::string_view text);
  void setText(Item& item, std::string_view text);
  std::size_t memoryBytes() const;
};

class PageQueue {
 public:
  std::size_t size() const { return pages_.size(); }
  bool empty() const { return pages_.empty(); }
  const Page& page(std::size_t index) const { return pages_[index]; }
  Page& page(std::size_t index) { return pages_[index]; }
  const std::vector<Page>& pages() const { return pages_; }
  void add(Page page);
  // Empties the queue: pages, copies and the shared tables.
  void clear();

  // Shared tables: the same value gives the same id.
  std::uint16_t fontId(const FontSpec& font);
  const FontSpec& font(std::uint16_t id) const { return fonts_[id]; }
  std::size_t fontCount() const { return fonts_.size(); }
  std::uint32_t labelId(std::string_view label);  // "" is 0
  const std::string& label(std::uint32_t id) const { return labels_[id]; }
  std::uint32_t imageId(const QImage& image);
  const QImage& image(std::uint32_t id) const { return images_[id]; }
  std::size_t imageCount() const { return images_.size(); }

  // Editing stored pages.
  // Replaces the page-of-pages placeholder in every text of every page by the number of pages;
  // gives the number of texts changed (0 when already stamped).
  int stampPageCount(std::string_view placeholder = "?PP?");
  // Puts `to` in place of the texts equal to `from` (trailing blanks ignored) on page `page`
  // (1-based; 0: every page); texts that only contain `from` keep it. Gives the number of texts
  // changed.
  int replaceText(std::size_t page, std::string_view from, std::string_view to);

  // Copies the queue is to be printed in, 0 until they are prepared (the report's own copies then
  // apply), and whether they come collated.
  int copies() const { return copies_; }
  void setCopies(int copies) { copies_ = copies < 0 ? 0 : copies; }
  bool collate() const { return collate_; }
  void setCollate(bool collate) { collate_ = collate; }
  // Lays the copies out as pages (collated: 1,2,3,1,2,3; else 1,1,2,2,3,3) and sets copies to 1,
  // for devices that cannot make copies themselves. Nothing happens for fewer than two copies.
  void expandCopies();

  // The title of the print job and of the PDF document.
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

  // Bytes held by the queue (pages, texts and tables; images counted once).
  std::size_t memoryBytes() const;

 private:
  std::vector<Page> pages_;
  std::vector<FontSpec> fonts_;
  std::vector<std::string> labels_{std::string()};
  std::unordered_map<std::string, std::uint32_t> labelIds_;
  std::vector<QImage> images_;
  std::unordered_map<qint64, std::uint32_t> imageIds_;
  int copies_ = 0;
  bool collate_ = true;
  std::string title_;
};

}  // namespace kv::report
