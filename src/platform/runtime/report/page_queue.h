#pragma once
// The page queue (the report procedures' `KolejkaStron`): every page of a report run as a compact
// display list, in page order. The same pages feed every renderer (PDF, printer, PNG, preview, text
// trace), and they stay editable after the run: page-of-pages numbers and copy captions are stamped
// into stored pages, and copies are prepared on the queue.
//
// A page is built as a `Page`: items of fixed size (text runs, lines, boxes, images, bar codes) in
// painting order, the bytes of their texts in one buffer, and a mark for every band printed on it.
// When it is added to the queue, the pieces of a line drawn band by band (the grid of a table) are
// joined into one line, and the page is stored compactly: small whole numbers, colours and fonts as
// numbers of the queue's tables, texts one after the other. Fonts, control labels, colours and
// images live once in the queue. Reading a page gives it back as a `Page`.
//
// A long run keeps only its last pages in memory: past a memory budget, stored pages go to a
// temporary file of the queue (private to the process, never seen in the folder, gone when the
// queue and its copies are), and come back one at a time when read or edited. Memory no longer
// grows with the number of pages.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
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
// A text running upward: turned a quarter left about its box's bottom-left corner, its line along
// the box's height (x, y, w, h stay the box's). Alignment is along that line.
constexpr std::uint8_t kUpward = 0x08;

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

class PageQueue;
class PageFile;

// The pages of a queue in order, read one at a time: `for (const Page& p : queue.pages())`.
class PageRange {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Page;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = const Page;
    iterator(const PageQueue* q, std::size_t i) : q_(q), i_(i) {}
    const Page operator*() const;
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const PageQueue* q_;
    std::size_t i_;
  };
  explicit PageRange(const PageQueue& q) : q_(&q) {}
  iterator begin() const { return iterator(q_, 0); }
  iterator end() const;
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  const Page operator[](std::size_t index) const;
  const Page front() const { return (*this)[0]; }
  const Page back() const { return (*this)[size() - 1]; }

 private:
  const PageQueue* q_;
};

class PageQueue {
 public:
  PageQueue();
  ~PageQueue();
  PageQueue(const PageQueue&);
  PageQueue& operator=(const PageQueue&);
  PageQueue(PageQueue&&) noexcept;
  PageQueue& operator=(PageQueue&&) noexcept;

  std::size_t size() const { return pages_.size(); }
  bool empty() const { return pages_.empty(); }
  // Page `index` as it was added (lines joined) and edited since: a copy read from the store, const
  // so that a change to it cannot be mistaken for a change to the queue (replace() makes one).
  const Page page(std::size_t index) const;
  // The same into `out`, reusing its buffers (for renderers that read page after page).
  void read(std::size_t index, Page& out) const;
  // Paper size and number of a page, without reading its items.
  std::int32_t pageWidth(std::size_t index) const { return pages_[index].width; }
  std::int32_t pageHeight(std::size_t index) const { return pages_[index].height; }
  std::int32_t pageNumber(std::size_t index) const { return pages_[index].number; }
  PageRange pages() const { return PageRange(*this); }
  void add(Page page);
  // Puts `page` in place of page `index`.
  void replace(std::size_t index, Page page);
  // Empties the queue: pages, copies and the shared tables.
  void clear();

  // Bytes of stored pages a queue keeps in memory before it moves them to its file (4 MB unless
  // set); 0 keeps every page in memory.
  void setMemoryBudget(std::size_t bytes);
  std::size_t memoryBudget() const { return budget_; }
  // Pages kept in the queue's file, and the bytes they take there.
  std::size_t pagesOnDisk() const;
  std::uint64_t diskBytes() const;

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
  // gives the number of texts changed (0 when already stamped). With the usual placeholder the
  // stored pages are not rewritten: the number is put in as a page is read.
  int stampPageCount(std::string_view placeholder = kPagePlaceholder);
  static constexpr std::string_view kPagePlaceholder = "?PP?";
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

  // Bytes held by the queue in memory (stored pages, tables, images counted once); pages in the
  // queue's file count only their place.
  std::size_t memoryBytes() const;

  // The colour table of stored pages.
  std::uint32_t colorId(Color color);
  Color color(std::uint32_t id) const { return id < colors_.size() ? colors_[id] : kBlack; }

 private:
  // A page as stored: its size and number, and its items either in memory or in the queue's file.
  struct Stored {
    std::int32_t width = 0, height = 0, number = 0;
    // Texts holding kPagePlaceholder, not stamped yet; once stamped, the number of pages put in
    // their place as the page is read (0: none). (Both fit where the members align.)
    std::uint16_t placeholders = 0;
    std::shared_ptr<const std::string> data;  // in memory; null when in the file
    std::uint64_t offset = 0;                 // in the file
    std::uint32_t length = 0;
    std::uint32_t pageCount = 0;
    std::uint64_t textHashes = 0;  // a bit for every text (trailing blanks cut), by its hash
    std::uint64_t bytesSeen[4] = {0, 0, 0, 0};  // every byte value its texts hold
  };
  void putPageCount(const Stored& stored, Page& page) const;
  Stored store(const Page& page);
  void keep(Stored stored);  // in memory, then moved to the file past the budget
  void spill();
  std::string bytesOf(const Stored& stored) const;
  void decode(const Stored& stored, Page& out) const;

  std::vector<Stored> pages_;
  std::size_t inMemory_ = 0;
  std::size_t budget_;
  std::shared_ptr<PageFile> file_;
  std::vector<Color> colors_;
  std::unordered_map<Color, std::uint32_t> colorIds_;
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
