#include "platform/runtime/report/page_queue.h"

#include <algorithm>

namespace kv::report {

Item& Page::addText(ItemKind kind, std::string_view text) {
  Item& item = items.emplace_back();
  item.kind = kind;
  item.text = static_cast<std::uint32_t>(chars.size());
  item.size = static_cast<std::uint32_t>(text.size());
  chars.append(text);
  return item;
}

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

void PageQueue::add(Page page) {
  page.items.shrink_to_fit();
  page.chars.shrink_to_fit();
  page.bands.shrink_to_fit();
  pages_.push_back(std::move(page));
}

void PageQueue::clear() { *this = PageQueue(); }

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
  auto id = static_cast<std::uint32_t>(labels_.size());
  labels_.emplace_back(label);
  labelIds_.emplace(std::string(label), id);
  return id;
}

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
  for (Page& p : pages_) {
    for (Item& it : p.items) {
      if (it.kind != ItemKind::Text) continue;
      std::string_view t = p.textOf(it);
      if (t.find(placeholder) == std::string_view::npos) continue;
      std::string s(t);
      for (std::size_t at = s.find(placeholder); at != std::string::npos;
           at = s.find(placeholder, at + count.size()))
        s.replace(at, placeholder.size(), count);
      p.setText(it, s);
      ++changed;
    }
  }
  return changed;
}

namespace {
std::string_view ClipRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
}  // namespace

int PageQueue::replaceText(std::size_t page, std::string_view from, std::string_view to) {
  std::string_view key = ClipRight(from);
  if (key.empty()) return 0;
  int changed = 0;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    if (page != 0 && i + 1 != page) continue;
    Page& p = pages_[i];
    for (Item& it : p.items) {
      if (it.kind != ItemKind::Text || ClipRight(p.textOf(it)) != key) continue;
      p.setText(it, to);
      ++changed;
    }
  }
  return changed;
}

void PageQueue::expandCopies() {
  const int n = copies_;
  if (n < 2 || pages_.empty()) return;
  std::vector<Page> out;
  out.reserve(pages_.size() * static_cast<std::size_t>(n));
  if (collate_) {
    for (int c = 0; c < n; ++c) out.insert(out.end(), pages_.begin(), pages_.end());
  } else {
    for (const Page& p : pages_)
      for (int c = 0; c < n; ++c) out.push_back(p);
  }
  pages_ = std::move(out);
  copies_ = 1;
}

std::size_t PageQueue::memoryBytes() const {
  std::size_t bytes = sizeof(PageQueue) + pages_.capacity() * sizeof(Page);
  for (const Page& p : pages_) bytes += p.memoryBytes() - sizeof(Page);
  bytes += fonts_.capacity() * sizeof(FontSpec);
  for (const auto& l : labels_) bytes += sizeof(std::string) + (l.capacity() > 15 ? l.capacity() : 0);
  bytes += labelIds_.size() * (sizeof(std::string) + sizeof(std::uint32_t) + 2 * sizeof(void*));
  for (const QImage& im : images_) bytes += static_cast<std::size_t>(im.sizeInBytes());
  return bytes;
}

}  // namespace kv::report
