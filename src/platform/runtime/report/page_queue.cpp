/*
 * Packs report pages into compact byte strings and turns them back into editable pages on request.
 * A page given to add() has its line pieces joined, is encoded by store() and held by keep(); once
 * the stored bytes pass the budget, spill() moves them to a temporary file. decode() mirrors
 * store() field by field, so the two must change together, and it resolves colour ids through the
 * queue's own table. Text edits read a page, change it and put it back through replace(), using
 * summary bits beside the bytes to skip pages that cannot match.
 */
#include "platform/runtime/report/page_queue.h"

#include <QDir>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace kv::report {

// ---- Pages

Item& Page::addText(ItemKind kind, std::string_view text) {
  // The reference given back points into `items`, so it must be finished before another item is
  // added, which may move the vector.
  Item& item = items.emplace_back();
  item.kind = kind;
  item.text = static_cast<std::uint32_t>(chars.size());
  item.size = static_cast<std::uint32_t>(text.size());
  chars.append(text);
  return item;
}

// May reallocate `chars`, so a view taken earlier with textOf() must not be used after this call.
// A longer text goes to the end of the buffer and the old bytes stay there unreferenced until the
// page is stored, when store() copies just the texts the items point to.
void Page::setText(Item& item, std::string_view text) {
  if (text.size() <= item.size) {
    // Fits where the old text was.
    std::copy(text.begin(), text.end(), chars.begin() + item.text);
  } else {
    item.text = static_cast<std::uint32_t>(chars.size());
    chars.append(text);
  }
  item.size = static_cast<std::uint32_t>(text.size());
}

std::size_t Page::memoryBytes() const {
  return sizeof(Page) + items.capacity() * sizeof(Item) + chars.capacity() +
         bands.capacity() * sizeof(BandMark);
}

// ---- The queue's file

// A temporary file of stored pages: opened without a name (or its name removed at once), readable
// and writable by this process only, gone when the last queue holding it is.
class PageFile {
 public:
  // Gives null when neither way of opening works. Where O_TMPFILE is missing or the file system
  // refuses it, a named file is made and unlinked at once; the open descriptor keeps its data
  // alive until the destructor closes it.
  static std::shared_ptr<PageFile> Open() {
    const std::string dir = QDir::tempPath().toStdString();
    int fd = -1;
#ifdef O_TMPFILE
    fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (fd < 0) {
      std::string name = dir + "/kolvantera-strony-XXXXXX";
      fd = ::mkostemp(name.data(), O_CLOEXEC);
      if (fd >= 0) ::unlink(name.c_str());
    }
    if (fd < 0) return nullptr;
    return std::shared_ptr<PageFile>(new PageFile(fd));
  }
  ~PageFile() { ::close(fd_); }
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  // `offset` receives the place where the bytes begin. Queues copied from one another share this
  // file, so the lock keeps two appends from claiming the same range.
  bool append(std::string_view bytes, std::uint64_t& offset) {
    std::lock_guard lock(lock_);
    offset = end_;
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(end_ + done));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    // Moved only after the last byte is written: a write that fails halfway leaves the end where
    // it was, and the next append overwrites the partial bytes.
    end_ += bytes.size();
    return true;
  }
  // Takes no lock: pread carries its own offset, and append() writes only past the end, so a range
  // already handed out does not change. Reaching the end of the file early counts as a failure.
  bool read(std::uint64_t offset, std::uint32_t length, std::string& out) const {
    out.resize(length);
    std::size_t done = 0;
    while (done < length) {
      const ssize_t n = ::pread(fd_, out.data() + done, length - done, static_cast<off_t>(offset + done));
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }
  std::uint64_t size() const {
    std::lock_guard lock(lock_);
    return end_;
  }

 private:
  explicit PageFile(int fd) : fd_(fd) {}
  int fd_;
  std::uint64_t end_ = 0;
  mutable std::mutex lock_;
};

namespace {

constexpr std::size_t kDefaultBudget = 4u << 20;

// ---- Lines drawn in pieces

// A line that may take a piece after it: a visible line running right or down, of one width.
struct LineEnd {
  bool vertical;
  std::int32_t across;  // x of a vertical line, y of a horizontal one
  std::int32_t at;      // where it ends along its run
  Color color;
  std::uint16_t width;
  bool operator==(const LineEnd&) const = default;
};
struct LineEndHash {
  // Coordinates pass through uint32 so that a negative one does not spread its sign bits over the
  // other half. A collision costs only time, since equality compares all the fields.
  std::size_t operator()(const LineEnd& e) const {
    std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.across)) << 32) ^
                      static_cast<std::uint32_t>(e.at);
    h ^= (static_cast<std::uint64_t>(e.color) << 17) ^ (static_cast<std::uint64_t>(e.width) << 3) ^ e.vertical;
    return std::hash<std::uint64_t>()(h * 0x9E3779B97F4A7C15ULL);
  }
};

// Lines running left or up, slanted lines and lines of zero length are left out, because joining
// adds lengths along one positive direction. Fully transparent lines are left out too.
bool Joinable(const Item& it) {
  return it.kind == ItemKind::Line && (it.color >> 24) != 0 && it.flags == 0 &&
         ((it.w == 0 && it.h > 0) || (it.h == 0 && it.w > 0));
}

struct Area {
  std::int64_t x0, y0, x1, y1;
  bool meets(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A half-open rectangle, widened by half the pen and one unit more, so that even a line of zero
// width or height has an area to meet. A vertical line at x=500 with pen 10 spans x from 494 up
// to, but not including, 507. The 64-bit fields leave room for widening INT_MIN and INT_MAX.
Area AreaOf(const Item& it) {
  const std::int64_t half = it.kind == ItemKind::Line || it.kind == ItemKind::Box ? it.font / 2 + 1 : 0;
  std::int64_t x0 = std::min(it.x, it.x + it.w), x1 = std::max(it.x, it.x + it.w);
  std::int64_t y0 = std::min(it.y, it.y + it.h), y1 = std::max(it.y, it.y + it.h);
  if (it.kind == ItemKind::Text) {
    // A text may run past its control's ends.
    x0 = INT_MIN;
    x1 = INT_MAX;
  }
  return {x0 - half, y0 - half, x1 + half + 1, y1 + half + 1};
}

// Something a line drawn later might cover where it was covered before: a fill, a picture, or ink
// of another colour.
struct Cover {
  // Position in painting order. Covers are added with rising indices, which the binary search in
  // JoinLinePieces relies on.
  std::size_t index;
  Area area;
  Color color;
  // True when the item counts as covering whatever its colour; otherwise it matters only to a line
  // of a different colour, since ink over the same colour changes nothing.
  bool always;
};

// Joins the pieces of lines that continue one another (a table's grid printed band by band) into
// one line each. The joined line takes the place of its last piece in painting order, so a piece is
// joined only when nothing painted between it and the next piece lies over it, and keeps the first
// piece's label and start; band marks follow the items that remain.
void JoinLinePieces(Page& page) {
  std::vector<Item>& items = page.items;
  // Maps the point where a line stops, with its direction, colour and width, to the item holding
  // that line. A later line ending at the same point takes over the entry.
  std::unordered_map<LineEnd, std::size_t, LineEndHash> ends;
  std::vector<Cover> covers;
  std::vector<char> joined(items.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item& it = items[i];
    if (!Joinable(it)) {
      const bool fill = (it.kind == ItemKind::Box && (it.fill >> 24)) || it.kind == ItemKind::Image ||
                        it.kind == ItemKind::Barcode;
      if (fill || (it.color >> 24)) covers.push_back({i, AreaOf(it), it.color, fill});
      continue;
    }
    const bool vertical = it.w == 0;
    // Where this piece begins, written as the end an earlier piece must have. A vertical piece at
    // x=500 from y=300 with height 200 ends at 500, so a piece starting at x=500, y=500 finds it,
    // and the two become one line from 300 with height 400.
    const LineEnd start{vertical, vertical ? it.x : it.y, vertical ? it.y : it.x, it.color, it.font};
    auto found = ends.find(start);
    if (found != ends.end()) {
      const std::size_t j = found->second;
      const Item& before = items[j];
      // items[j] already holds everything joined so far, so the whole line is tested and not just
      // its last piece.
      const Area area = AreaOf(before);
      // Skips covers painted up to and including item j; only what was painted after it could end
      // up under the moved line.
      auto first = std::upper_bound(covers.begin(), covers.end(), j,
                                    [](std::size_t index, const Cover& c) { return index < c.index; });
      const bool covered = std::any_of(first, covers.end(), [&](const Cover& c) {
        return (c.always || c.color != before.color) && c.area.meets(area);
      });
      if (!covered) {
        Item line = before;
        if (vertical) line.h = before.h + it.h;
        else line.w = before.w + it.w;
        // The longer line overwrites the later slot and the earlier slot is marked for removal.
        // Nothing is erased here, so the indices in `ends` and `covers` stay valid during the
        // pass.
        it = line;
        joined[j] = 1;
        any = true;
      }
      // Dropped even when the join was refused, so an end is tried with one following piece only.
      ends.erase(found);
    }
    ends[LineEnd{vertical, start.across, vertical ? it.y + it.h : it.x + it.w, it.color, it.font}] = i;
    covers.push_back({i, AreaOf(it), it.color, false});  // for lines of other colours
  }
  if (!any) return;
  // For each old index, the number of items kept before it. With four items of which item 1 was
  // joined away, this is 0, 1, 1, 2, 3, so a band that began at item 1 now begins at old item 2.
  // The extra last entry serves a band with no items at the end of the page.
  std::vector<std::uint32_t> before(items.size() + 1, 0);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    before[i] = static_cast<std::uint32_t>(kept);
    if (!joined[i]) items[kept++] = items[i];
  }
  before[items.size()] = static_cast<std::uint32_t>(kept);
  items.resize(kept);
  for (BandMark& b : page.bands) b.firstItem = before[std::min<std::size_t>(b.firstItem, before.size() - 1)];
}

// ---- Stored pages

// Written through a small buffer: a page of a long list stores thousands of these.
inline void PutVarint(std::string& out, std::uint64_t v) {
  // Seven bits go into each byte, so a 64-bit value needs at most ten. 300 becomes 0xAC 0x02: its
  // low seven bits with the continuation bit, then the rest.
  char bytes[10];
  std::size_t n = 0;
  while (v >= 0x80) {
    bytes[n++] = static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  bytes[n++] = static_cast<char>(v);
  out.append(bytes, n);
}
inline void PutSigned(std::string& out, std::int64_t v) {
  // Folds the sign into the lowest bit so that small negative numbers stay short: 2 becomes 4 and
  // -3 becomes 5. Plain two's complement would take ten bytes for any negative value.
  PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

struct Reader {
  const unsigned char* p;
  const unsigned char* end;
  // Stops at the end of the data or after 64 bits and gives what it has gathered, so a truncated
  // page yields zeros or partial values instead of reading past the buffer.
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; p < end && shift < 64; shift += 7) {
      const unsigned char b = *p++;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    return v;
  }
  std::int64_t signedVarint() {
    const std::uint64_t v = varint();
    // Reverses PutSigned: 5 gives 2 with the low bit set, and flipping all the bits of 2 gives -3.
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  std::uint8_t byte() { return p < end ? *p++ : 0; }
};

std::string_view ClipRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Picks one of 64 bits from a hash of the text without trailing blanks, the same trimming
// replaceText() compares with. Different texts may share a bit, so a clear bit proves a text
// absent while a set bit only calls for a look.
std::uint64_t TextBit(std::string_view text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (char c : ClipRight(text)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return 1ULL << (h & 63);
}

// The head byte of a stored item: its kind, its flags, and whether more follows (flags that do not
// fit, a fill on an item that is not a box).
constexpr std::uint8_t kMore = 0x80;

}  // namespace

// ---- The queue

PageQueue::PageQueue() : budget_(kDefaultBudget), colors_{kBlack, kNoColor} {
  // These ids must match both the order in `colors_` and the fixed answers in colorId(); stored
  // pages hold only ids, so a mismatch would give them wrong colours when read.
  colorIds_.emplace(kBlack, 0);
  colorIds_.emplace(kNoColor, 1);
}
PageQueue::~PageQueue() = default;
// A copy shares the stored bytes and the temporary file with its source. Editing a page makes new
// bytes for one queue, so the other does not see the change. The tables are copied, so an id made
// afterwards belongs to the queue that made it.
PageQueue::PageQueue(const PageQueue&) = default;
PageQueue& PageQueue::operator=(const PageQueue&) = default;
PageQueue::PageQueue(PageQueue&&) noexcept = default;
PageQueue& PageQueue::operator=(PageQueue&&) noexcept = default;

std::uint32_t PageQueue::colorId(Color color) {
  // The two colours of nearly every item have their fixed numbers (the constructor's).
  if (color == kBlack) return 0;
  if (color == kNoColor) return 1;
  auto it = colorIds_.find(color);
  if (it != colorIds_.end()) return it->second;
  const auto id = static_cast<std::uint32_t>(colors_.size());
  colors_.push_back(color);
  colorIds_.emplace(color, id);
  return id;
}

// The layout is the two counts, the items, the band marks, then all texts end to end. Not const,
// because a new colour enters the queue's table here.
PageQueue::Stored PageQueue::store(const Page& page) {
  Stored s;
  s.width = page.width;
  s.height = page.height;
  s.number = page.number;
  std::string out, texts;
  out.reserve(page.items.size() * 12 + page.bands.size() * 6 + 16);
  PutVarint(out, page.items.size());
  PutVarint(out, page.bands.size());
  std::int32_t x = 0, y = 0;
  for (const Item& it : page.items) {
    const bool box = it.kind == ItemKind::Box;
    const bool texted = it.kind == ItemKind::Text || it.kind == ItemKind::Barcode;
    // Lines and boxes have no text; an image has only its number.
    const bool more = it.flags > 0x0F || (!box && it.fill != kNoColor) ||
                      (!texted && (it.size != 0 || (it.kind != ItemKind::Image && it.text != 0)));
    // Bits 0 to 2 hold the kind, 3 to 6 the low four flags and 7 the marker for more. An upward,
    // right-aligned text has flags 0x0A and so the head 0x50.
    out += static_cast<char>(static_cast<std::uint8_t>(it.kind) | ((it.flags & 0x0F) << 3) | (more ? kMore : 0));
    if (more) out += static_cast<char>(it.flags);
    // Positions are stored as steps from the previous item, which are usually shorter: x values
    // 500 and 700 are written as 500 and 200.
    PutSigned(out, static_cast<std::int64_t>(it.x) - x);
    PutSigned(out, static_cast<std::int64_t>(it.y) - y);
    PutSigned(out, it.w);
    PutSigned(out, it.h);
    PutVarint(out, colorId(it.color));
    if (box || more) PutVarint(out, colorId(it.fill));
    PutVarint(out, it.font);
    PutVarint(out, it.label);
    if (texted) {
      const std::string_view t = page.textOf(it);
      // Only the length is written. decode() finds the offsets by adding the lengths up, which
      // works because the texts are gathered in item order.
      PutVarint(out, t.size());
      texts.append(t);
      if (it.kind == ItemKind::Text) {
        s.textHashes |= TextBit(t);
        if (s.placeholders < 0xFFFF && t.find(kPagePlaceholder) != std::string_view::npos) ++s.placeholders;
      }
      // 256 bits in four words, one for each byte value. 'P' is 80, so it sets bit 16 of word 1.
      for (char c : t) s.bytesSeen[static_cast<unsigned char>(c) >> 6] |= 1ULL << (static_cast<unsigned char>(c) & 63);
    } else if (more) {
      PutVarint(out, it.text);
      PutVarint(out, it.size);
    } else if (it.kind == ItemKind::Image) {
      PutVarint(out, it.text);
    }
    x = it.x;
    y = it.y;
  }
  std::uint32_t first = 0;
  for (const BandMark& b : page.bands) {
    PutVarint(out, b.label);
    PutSigned(out, b.number);
    PutSigned(out, b.y);
    // Written as a step from the previous mark, so marks should come in rising order of first
    // item; the minimum keeps the unsigned subtraction from wrapping.
    PutVarint(out, b.firstItem - std::min(first, b.firstItem));
    first = b.firstItem;
  }
  out += texts;
  s.length = static_cast<std::uint32_t>(out.size());
  s.data = std::make_shared<const std::string>(std::move(out));
  return s;
}

// When the bytes cannot be read, the page comes back with its size and number but no items, and
// only a warning tells of it.
void PageQueue::decode(const Stored& s, Page& out) const {
  out.width = s.width;
  out.height = s.height;
  out.number = s.number;
  out.items.clear();
  out.bands.clear();
  out.chars.clear();
  std::string loaded;
  std::string_view bytes;
  if (s.data) {
    bytes = *s.data;
  } else if (file_ && file_->read(s.offset, s.length, loaded)) {
    bytes = loaded;
  } else {
    qWarning("kolejka stron: nie można odczytać strony %d z pliku tymczasowego", s.number);
    return;
  }
  Reader r{reinterpret_cast<const unsigned char*>(bytes.data()), reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size())};
  const std::size_t items = r.varint(), bands = r.varint();
  // An item takes at least one byte, so a count above the byte count can only come from damaged
  // data; the limit stops it from causing a huge allocation.
  out.items.resize(std::min<std::size_t>(items, bytes.size()));
  std::int32_t x = 0, y = 0;
  std::uint32_t text = 0;
  for (Item& it : out.items) {
    const std::uint8_t head = r.byte();
    it.kind = static_cast<ItemKind>(head & 0x07);
    it.flags = static_cast<std::uint8_t>((head >> 3) & 0x0F);
    const bool more = head & kMore;
    if (more) it.flags = r.byte();
    it.x = x + static_cast<std::int32_t>(r.signedVarint());
    it.y = y + static_cast<std::int32_t>(r.signedVarint());
    it.w = static_cast<std::int32_t>(r.signedVarint());
    it.h = static_cast<std::int32_t>(r.signedVarint());
    it.color = color(static_cast<std::uint32_t>(r.varint()));
    it.fill = it.kind == ItemKind::Box || more ? color(static_cast<std::uint32_t>(r.varint())) : kNoColor;
    it.font = static_cast<std::uint16_t>(r.varint());
    it.label = static_cast<std::uint32_t>(r.varint());
    if (it.kind == ItemKind::Text || it.kind == ItemKind::Barcode) {
      it.text = text;
      it.size = static_cast<std::uint32_t>(r.varint());
      text += it.size;
    } else if (more) {
      it.text = static_cast<std::uint32_t>(r.varint());
      it.size = static_cast<std::uint32_t>(r.varint());
    } else {
      it.text = it.kind == ItemKind::Image ? static_cast<std::uint32_t>(r.varint()) : 0;
      it.size = 0;
    }
    x = it.x;
    y = it.y;
  }
  out.bands.resize(std::min<std::size_t>(bands, bytes.size()));
  std::uint32_t first = 0;
  for (BandMark& b : out.bands) {
    b.label = static_cast<std::uint32_t>(r.varint());
    b.number = static_cast<std::int32_t>(r.signedVarint());
    b.y = static_cast<std::int32_t>(r.signedVarint());
    first += static_cast<std::uint32_t>(r.varint());
    b.firstItem = first;
  }
  const auto rest = static_cast<std::size_t>(r.end - r.p);
  out.chars.assign(reinterpret_cast<const char*>(r.p), std::min<std::size_t>(rest, text));
  if (out.chars.size() < text) {
    // A damaged page: texts beyond what is left read as nothing.
    for (Item& it : out.items)
      if (it.text + it.size > out.chars.size() && (it.kind == ItemKind::Text || it.kind == ItemKind::Barcode))
        it.text = 0, it.size = 0;
  }
  // Must come last, since it needs the texts in place and may add to `chars`. What a caller reads
  // therefore already shows the page count, and a page put back with replace() stores it as
  // ordinary text.
  if (s.pageCount) putPageCount(s, out);
}

namespace {
// `text` with every `placeholder` replaced by `by`.
std::string Replaced(std::string_view text, std::string_view placeholder, std::string_view by) {
  // The search resumes after the inserted text, so a replacement containing the placeholder is not
  // replaced again. `placeholder` must not be empty.
  std::string out(text);
  for (std::size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + by.size()))
    out.replace(at, placeholder.size(), by);
  return out;
}
}  // namespace

void PageQueue::putPageCount(const Stored& s, Page& page) const {
  const std::string count = std::to_string(s.pageCount);
  for (Item& it : page.items) {
    if (it.kind != ItemKind::Text) continue;
    const std::string_view t = page.textOf(it);
    if (t.find(kPagePlaceholder) == std::string_view::npos) continue;
    page.setText(it, Replaced(t, kPagePlaceholder, count));
  }
}

void PageQueue::keep(Stored stored) {
  inMemory_ += stored.length;
  pages_.push_back(std::move(stored));
  spill();
}

// Moves all pages held in memory, including the one just added, so a new batch then builds up to
// the budget. On failure the budget becomes 0, which stops further attempts; pages already moved
// stay in the file.
void PageQueue::spill() {
  if (budget_ == 0 || inMemory_ <= budget_) return;
  if (!file_) {
    file_ = PageFile::Open();
    if (!file_) {
      qWarning("kolejka stron: nie można utworzyć pliku tymczasowego w %s; strony zostają w pamięci",
               qPrintable(QDir::tempPath()));
      budget_ = 0;
      return;
    }
  }
  // The pages in memory, in order, written one after another.
  for (Stored& s : pages_) {
    if (!s.data) continue;
    std::uint64_t offset = 0;
    if (!file_->append(*s.data, offset)) {
      qWarning("kolejka stron: zapis do pliku tymczasowego nie powiódł się; strony zostają w pamięci");
      budget_ = 0;
      return;
    }
    // Copies made by expandCopies() share bytes that were counted once, yet each slot subtracts
    // its length here. A 1000-byte page in two copies takes the total from 1000 to 0, and the
    // minimum holds it there for the second.
    inMemory_ -= std::min<std::size_t>(inMemory_, s.length);
    s.offset = offset;
    // Released only after the append succeeded, so a page has its bytes in at least one place
    // throughout.
    s.data.reset();
  }
}

void PageQueue::add(Page page) {
  JoinLinePieces(page);
  keep(store(page));
}

// An index out of range is ignored. Lines are not joined again here, unlike in add(). If the old
// page was in the file, its bytes stay there unreferenced.
void PageQueue::replace(std::size_t index, Page page) {
  if (index >= pages_.size()) return;
  Stored s = store(page);
  Stored& slot = pages_[index];
  if (slot.data) inMemory_ -= std::min<std::size_t>(inMemory_, slot.length);
  inMemory_ += s.length;
  slot = std::move(s);
  spill();
}

const Page PageQueue::page(std::size_t index) const {
  Page p;
  read(index, p);
  return p;
}

void PageQueue::read(std::size_t index, Page& out) const {
  if (index >= pages_.size()) {
    out = Page();
    return;
  }
  decode(pages_[index], out);
}

// Also returns the memory budget, collation and title to their defaults. Font, label, colour and
// image ids obtained before must not be used afterwards.
void PageQueue::clear() { *this = PageQueue(); }

// A lower budget takes effect at once; a higher one, or 0, does not bring pages back from the
// file.
void PageQueue::setMemoryBudget(std::size_t bytes) {
  budget_ = bytes;
  spill();
}

std::size_t PageQueue::pagesOnDisk() const {
  return static_cast<std::size_t>(std::count_if(pages_.begin(), pages_.end(), [](const Stored& s) { return !s.data; }));
}

std::uint64_t PageQueue::diskBytes() const {
  std::uint64_t n = 0;
  for (const Stored& s : pages_)
    if (!s.data) n += s.length;
  return n;
}

// Ids must fit the 16 bits of Item::font; once the table is full, a new font gets id 0, the first
// font registered.
std::uint16_t PageQueue::fontId(const FontSpec& font) {
  for (std::size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i] == font) return static_cast<std::uint16_t>(i);
  if (fonts_.size() >= 0xFFFF) return 0;  // a report never has that many fonts
  fonts_.push_back(font);
  return static_cast<std::uint16_t>(fonts_.size() - 1);
}

std::uint32_t PageQueue::labelId(std::string_view label) {
  if (label.empty()) return 0;
  auto it = labelIds_.find(std::string(label));
  if (it != labelIds_.end()) return it->second;
  // The table starts with the empty string in place 0, so the first real label gets 1.
  auto id = static_cast<std::uint32_t>(labels_.size());
  labels_.emplace_back(label);
  labelIds_.emplace(std::string(label), id);
  return id;
}

// Matches by Qt's cache key, not by pixels: copies of one QImage share an id, while equal pictures
// loaded separately get one each.
std::uint32_t PageQueue::imageId(const QImage& image) {
  auto it = imageIds_.find(image.cacheKey());
  if (it != imageIds_.end()) return it->second;
  auto id = static_cast<std::uint32_t>(images_.size());
  images_.push_back(image);
  imageIds_.emplace(image.cacheKey(), id);
  return id;
}

int PageQueue::stampPageCount(std::string_view placeholder) {
  if (placeholder.empty()) return 0;
  const std::string count = std::to_string(pages_.size());
  int changed = 0;
  if (placeholder == kPagePlaceholder) {
    // The stored pages stay as they are; the count goes in when a page is read (decode).
    for (Stored& s : pages_) {
      // A page already stamped keeps its count, so a second call changes only pages added since.
      if (s.pageCount || s.placeholders == 0) continue;
      s.pageCount = static_cast<std::uint32_t>(pages_.size());
      // The digits now count as present, or a later call with a placeholder containing them would
      // skip this page.
      for (char c : count) s.bytesSeen[static_cast<unsigned char>(c) >> 6] |= 1ULL << (static_cast<unsigned char>(c) & 63);
      changed += s.placeholders;
      s.placeholders = 0;
    }
    return changed;
  }
  Page p;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    // Only pages whose texts hold every byte of the placeholder are read.
    const Stored& s = pages_[i];
    // The bytes may come from different texts, so passing this test only means that the page is
    // worth reading.
    if (!std::all_of(placeholder.begin(), placeholder.end(), [&](char c) {
          const auto b = static_cast<unsigned char>(c);
          return (s.bytesSeen[b >> 6] >> (b & 63)) & 1;
        }))
      continue;
    read(i, p);
    int here = 0;
    for (Item& it : p.items) {
      if (it.kind != ItemKind::Text) continue;
      std::string_view t = p.textOf(it);
      if (t.find(placeholder) == std::string_view::npos) continue;
      p.setText(it, Replaced(t, placeholder, count));
      ++here;
    }
    if (here) replace(i, std::move(p));
    changed += here;
  }
  return changed;
}

int PageQueue::replaceText(std::size_t page, std::string_view from, std::string_view to) {
  std::string_view key = ClipRight(from);
  // A `from` that is empty or all blanks matches nothing.
  if (key.empty()) return 0;
  const std::uint64_t bit = TextBit(key);
  int changed = 0;
  Page p;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (page != 0 && i + 1 != page) continue;
    // No text of the page can be equal to it: no text hashes so, and no stamped text (those hold
    // the page count) can be.
    const Stored& s = pages_[i];
    // The hash bits of a stamped page were taken with the placeholder still in the text. With a
    // count of 12, "Strona 3/12" was hashed as "Strona 3/?PP?", so a key containing "12" has the
    // page read whatever its bit says.
    if (!(s.textHashes & bit) && !(s.pageCount && key.find(std::to_string(s.pageCount)) != std::string_view::npos))
      continue;
    read(i, p);
    int here = 0;
    for (Item& it : p.items) {
      if (it.kind != ItemKind::Text || ClipRight(p.textOf(it)) != key) continue;
      p.setText(it, to);
      ++here;
    }
    if (here) replace(i, std::move(p));
    changed += here;
  }
  return changed;
}

// A page count stamped earlier is carried into the copies. Stamping afterwards counts the copies
// too: three pages in two copies would give 6.
void PageQueue::expandCopies() {
  const int n = copies_;
  if (n < 2 || pages_.empty()) return;
  std::vector<Stored> out;
  out.reserve(pages_.size() * static_cast<std::size_t>(n));
  if (collate_) {
    for (int c = 0; c < n; ++c) out.insert(out.end(), pages_.begin(), pages_.end());
  } else {
    for (const Stored& p : pages_)
      for (int c = 0; c < n; ++c) out.push_back(p);
  }
  pages_ = std::move(out);
  copies_ = 1;
  // Copies share their page's bytes: memory holds each once.
}

// An estimate: buffers count by capacity, and a hash map entry is taken as its key, its id and two
// pointers.
std::size_t PageQueue::memoryBytes() const {
  std::size_t bytes = sizeof(PageQueue) + pages_.capacity() * sizeof(Stored);
  const std::string* last = nullptr;
  for (const Stored& s : pages_)
    if (s.data && s.data.get() != last) {
      bytes += s.data->capacity() + sizeof(std::string) + 2 * sizeof(void*);
      last = s.data.get();
    }
  bytes += fonts_.capacity() * sizeof(FontSpec) + colors_.capacity() * sizeof(Color) +
           colorIds_.size() * (sizeof(Color) + sizeof(std::uint32_t) + 2 * sizeof(void*));
  for (const auto& l : labels_) bytes += sizeof(std::string) + (l.capacity() > 15 ? l.capacity() : 0);
  bytes += labelIds_.size() * (sizeof(std::string) + sizeof(std::uint32_t) + 2 * sizeof(void*));
  for (const QImage& im : images_) bytes += static_cast<std::size_t>(im.sizeInBytes());
  return bytes;
}

// ---- Ranges

const Page PageRange::iterator::operator*() const { return q_->page(i_); }
PageRange::iterator PageRange::end() const { return iterator(q_, q_->size()); }
std::size_t PageRange::size() const { return q_->size(); }
// Decodes the page anew at each call, as does dereferencing the iterator, so keep the result when
// several parts of a page are needed.
const Page PageRange::operator[](std::size_t index) const { return q_->page(index); }

}  // namespace kv::report
