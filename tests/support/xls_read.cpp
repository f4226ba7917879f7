/*
 * Reads a workbook through a Python script that prints it as JSON, then looks its cells up by row
 * and column. ReadXls moves the cell list into a map and keeps the remaining data in json; on
 * failure it returns early with error set and no cells.
 */
#include "support/xls_read.h"

#include <QJsonDocument>

#include <sstream>

#include "support/temp_dir.h"

namespace kvtest {

QJsonObject XlsWorkbook::Cell(int row, int column) const {
  auto it = cells.find({row, column});
  return it == cells.end() ? QJsonObject{{"t", "empty"}} : it->second;
}

std::string XlsWorkbook::Text(int row, int column) const {
  const QJsonObject c = Cell(row, column);
  const QString t = c["t"].toString();
  if (t == "date") return c["iso"].toString().toStdString();
  if (t == "number") {
    std::ostringstream s;
    // The default of 6 digits would turn 1234567.89 into 1.23457e+06; 15 digits keep it whole and
    // still print 0.1 as 0.1.
    s.precision(15);
    s << c["v"].toDouble();
    return s.str();
  }
  return c["v"].toString().toStdString();
}

XlsWorkbook ReadXls(const std::filesystem::path& file) {
  XlsWorkbook w;
  const ProgramResult r =
      RunProgram(PythonProgram(), {std::string(KV_SOURCE_DIR) + "/tests/support/xls_read.py", file.string()});
  if (r.exitCode != 0) {
    w.error = "xls_read.py: " + std::to_string(r.exitCode) + " " + r.err;
    return w;
  }
  QJsonParseError e;
  const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &e);
  if (!d.isObject()) {
    w.error = "xls_read.py gave no JSON: " + e.errorString().toStdString();
    return w;
  }
  w.json = d.object();
  for (const QJsonValue& c : w.json["cells"].toArray()) {
    const QJsonArray a = c.toArray();
    // Each entry is an array of row, column and the cell's record.
    w.cells[{a[0].toInt(), a[1].toInt()}] = a[2].toObject();
  }
  w.json.remove("cells");
  return w;
}

}  // namespace kvtest
