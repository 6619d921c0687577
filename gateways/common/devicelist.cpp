/*
 * Keeps a gateway's numbered devices as two parallel vectors, in-use flags and field texts,
 * indexed by device number minus one. load reads the count and each device's keys through a
 * DeviceListParams table, entries writes them back in the type's save order, and firstDuplicate,
 * devicesInUse and keepFirst work on the same 1-based numbering.
 */
#include "gateways/common/devicelist.h"

#include "core/language.h"
#include "core/text.h"

#include <QSet>
#include <algorithm>

namespace orv::gw {

QString wholeNumberText(const QString& stored)
{
    return QString::number(core::leadingInt(stored));
}

const QString& DeviceList::field(int n, int i) const
{
    // The outer at() throws std::out_of_range for n outside 1..count().
    return m_fields.at(static_cast<std::size_t>(n - 1)).at(i);
}

void DeviceList::setField(int n, int i, const QString& text)
{
    m_fields.at(static_cast<std::size_t>(n - 1))[i] = text;
}

void DeviceList::resize(int count, int fields)
{
    // A negative count gives an empty list; current is reset but storedCount is left as it was.
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    m_on.assign(size, false);
    m_fields.assign(size, QStringList(fields));
    current = 0;
}

void DeviceList::keepFirst(int count)
{
    // Only shrinks: a count above count() keeps every device, and current is pulled down so it
    // never names a dropped device.
    const auto size = static_cast<std::size_t>(std::clamp(count, 0, this->count()));
    m_on.resize(size);
    m_fields.resize(size);
    storedCount = static_cast<int>(size);
    current = std::min(current, static_cast<int>(size));
}

QString DeviceList::key(const DeviceListParams& params, int n, const QString& suffix)
{
    return params.keyPrefix + QString::number(n) + suffix;
}

void DeviceList::load(const core::IniValues& values, const DeviceListParams& params, int maxCount, int countDefault)
{
    const QString& s = params.section;
    // The count command never stores 0 or less; a hand-edited file still gets one device.
    const int inFile = values.readInt(s, params.countKey, countDefault);
    // Clamped into 1..maxCount while storedCount keeps the raw value: with maxCount 8, a stored 20
    // loads 8 devices and a stored 0 loads one, storedCount being 20 and 0.
    const int n = std::max(std::min(inFile, maxCount), 1);
    const int fields = static_cast<int>(params.fields.size());
    resize(n, fields);
    storedCount = inFile;
    for (int d = 1; d <= n; ++d) {
        m_on[static_cast<std::size_t>(d - 1)] = values.readInt(s, key(params, d, params.onSuffix), 0) != 0;
        for (int i = 0; i < fields; ++i) {
            const DeviceField& f = params.fields[static_cast<std::size_t>(i)];
            // def gives the text used when the key is missing; read is then applied to whichever
            // text results.
            const QString stored = values.read(s, key(params, d, f.suffix), f.def ? f.def(d) : QString());
            setField(d, i, f.read ? f.read(stored) : stored);
        }
    }
}

QList<core::IniEntry> DeviceList::entries(const DeviceListParams& params) const
{
    const QString& s = params.section;
    QList<core::IniEntry> out;
    // One count entry plus, per device, the in-use key and one entry per saved field.
    out.reserve(1 + count() * (1 + static_cast<int>(params.saveOrder.size())));
    out.append({s, params.countKey, QString::number(count())});
    for (int d = 1; d <= count(); ++d) {
        out.append({s, key(params, d, params.onSuffix), core::flagText(on(d))});
        for (const int i : params.saveOrder)
            out.append({s, key(params, d, params.fields[static_cast<std::size_t>(i)].suffix), field(d, i)});
    }
    return out;
}

int DeviceList::firstDuplicate(const DeviceAddressKey& address) const
{
    QSet<QString> seen;
    for (int d = 1; d <= count(); ++d) {
        // Devices not in use never clash, even with equal addresses.
        if (!on(d))
            continue;
        const QString k = address(*this, d);
        if (seen.contains(k))
            return d;
        seen.insert(k);
    }
    return 0;
}

std::vector<int> devicesInUse(const DeviceList& list)
{
    std::vector<int> inUse;
    // Bounded by storedCount too, so a list loaded with no count key and default 0 yields no
    // devices.
    for (int n = 1; n <= std::min(list.storedCount, list.count()); ++n) {
        if (list.on(n))
            inUse.push_back(n);
    }
    return inUse;
}

int typedCount(const QString& answer)
{
    return core::leadingInt(answer);
}

GridFault deviceNumberFault(const core::Language& language, int row, int col, int count)
{
    // With count 8 the message ends " 1...8", after the translated text.
    return GridFault{language.Traduce(QStringLiteral("SoloValoresDispositivoEntre")) + QStringLiteral(" 1...")
                         + QString::number(count),
                     row, col};
}

} // namespace orv::gw
