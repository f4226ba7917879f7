/*
 * Turns a group's fields into a small XML text and sets them again from such a text. Both
 * directions walk the group's field table and reach the values through each field's get and set on
 * the current instance. Reading takes two passes: the whole text is parsed into a map first, and
 * fields are touched only once parsing has ended without error.
 */
#include "platform/sulrun/group_xml.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>

#include "platform/runtime/errors.h"
#include "platform/sulrun/text.h"

namespace kv::sulrun {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

std::string GRUPADOXML(const kelda::GroupDef& group) {
  const void* instance = group.instance();
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeStartElement(Q(group.prefix));
  for (int i = 0; i < group.fieldCount; ++i) {
    const kelda::GroupFieldDef& f = group.fields[i];
    w.writeTextElement(Q(f.name), Q(f.get(instance).toText()));
  }
  w.writeEndElement();
  w.writeEndDocument();
  return out.toStdString();
}

std::uint8_t XMLDOGRUPY(std::string_view xml, const kelda::GroupDef& group) {
  ClearError();
  // Read everything first: text that is no XML changes nothing.
  std::map<std::string, std::string> values;  // by folded element name
  QXmlStreamReader r(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  int depth = 0;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      ++depth;
      if (depth == 2) {
        std::string name = r.name().toString().toStdString();
        QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
        // readElementText has already consumed the closing tag, so the end branch never sees it;
        // without this step the second field would arrive at depth 3 and be missed.
        --depth;
        // A repeated element overwrites the earlier one, so the last value wins.
        values[FoldedKey(name)] = text.toStdString();
      }
    } else if (r.isEndElement()) {
      --depth;
    }
  }
  if (r.hasError()) {
    SetError(kErrBadRecordDeclaration, "Nieprawidłowy zapis XML grupy " + std::string(group.name) + ": " +
                                           r.errorString().toStdString() + " (wiersz " +
                                           std::to_string(r.lineNumber()) + ").");
    return 0;
  }
  void* instance = group.instance();
  std::string refused;
  for (int i = 0; i < group.fieldCount; ++i) {
    const kelda::GroupFieldDef& f = group.fields[i];
    auto it = values.find(FoldedKey(f.name));
    if (it == values.end()) continue;
    // A refused value does not end the loop: its name is collected and later fields are still set.
    if (!f.set(instance, Value(it->second))) refused += (refused.empty() ? "" : ", ") + std::string(f.name);
  }
  if (!refused.empty()) {
    SetError(kErrBadRecordDeclaration, "Wartości nie pasują do pól grupy " + std::string(group.name) + ": " + refused + ".");
    return 0;
  }
  return 1;
}

}  // namespace kv::sulrun
