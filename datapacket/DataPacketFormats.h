#pragma once

// Readers and writer of the two datapacket forms; used by DataPacket only.

#include "datapacket/DataPacket.h"

namespace tcerj::datapacket {

struct ParsedPacket {
    QList<FieldDef> fields;
    QMap<QString, QString> params;
    std::vector<QList<QVariant>> rows;
};

// A stored record of a file, before the change log is applied.
struct StoredRecord {
    int state = 0; // RowState / record status bits
    QList<QVariant> values;
    QList<bool> unchanged; // binary form: value taken from the previous version
};

// Turns the stored records of a file with a change log (inserted, modified
// and deleted versions of records) into the rows a dataset shows: the latest
// version of every record that is not deleted, in the order of the original
// records. `changeLog` holds triples (record, previous version, kind),
// records numbered from 1.
std::vector<QList<QVariant>> applyChangeLog(std::vector<StoredRecord> records,
                                            const QList<int> &changeLog);

bool isBinaryPacket(const QByteArray &data);

// `reason` is a short text without the file name.
bool readXml(const QByteArray &data, ParsedPacket *out, QString *reason);
bool readBinary(const QByteArray &data, ParsedPacket *out, QString *reason);
QByteArray writeXml(const QList<FieldDef> &fields, const QMap<QString, QString> &params,
                    const std::vector<QList<QVariant>> &rows);

} // namespace tcerj::datapacket
