#pragma once

#include "core/inifile.h"
#include "gateways/common/gridfault.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The numbered devices a bus gateway polls (LON nodes, BACnet/IP devices) as plain values:
// how many there are, which are in use, their field texts, the one shown in the editor, and
// their keys in the type's settings section, described by a table of fields.
namespace orv::core {
class Language;
}

namespace orv::gw {

class DeviceList;

// One field of a device, its key and how a stored text is read.
struct DeviceField {
    QString suffix; // the key is prefix + n + suffix ("D12-NId")
    // The text a missing key reads as, for device n.
    std::function<QString(int n)> def;
    // What the stored (or default) text becomes in the list; unset keeps it as stored.
    std::function<QString(const QString& stored)> read;
    // An IPv4 address, which `read` reads through NormalizaIP: OK judges a stored text it made
    // another address of as the field judges it typed.
    bool address = false;
};

// What tells one type's device list from another's.
struct DeviceListParams {
    QString section;   // the type's settings section
    QString countKey;  // "NDevs", "Maquinas"
    QString keyPrefix; // "D", "M"
    QString onSuffix;  // the in-use key: "-On", "-Activada"
    std::vector<DeviceField> fields;
    std::vector<int> saveOrder; // field indexes in the order they are written, after the in-use key
};

// The address of device n that no other device in use may share, as the type compares it.
using DeviceAddressKey = std::function<QString(const DeviceList& list, int n)>;

// Readers for DeviceField::read.
// The settings file's whole-number read (the leading number, 0 without one) as decimal text.
QString wholeNumberText(const QString& stored);

class DeviceList {
public:
    // Devices are numbered 1..count(); field(n, i) and on(n) take such a number.
    int count() const { return static_cast<int>(m_on.size()); }
    bool on(int n) const { return m_on.at(static_cast<std::size_t>(n - 1)); }
    void setOn(int n, bool value) { m_on.at(static_cast<std::size_t>(n - 1)) = value; }
    const QString& field(int n, int i) const;
    void setField(int n, int i, const QString& text);
    // Makes room for `count` devices, each with `fields` empty fields, none in use.
    void resize(int count, int fields);
    // Keeps devices 1..count as they are and drops the others; the count becomes what the
    // settings file is to hold.
    void keepFirst(int count);

    // mMaquinaActual: the device the editor shows, 0 for none.
    int current = 0;
    // mCargandoConfig: set while the list is filled, so that its clicks are not edits.
    bool loading = false;
    // The count the settings file holds, before it was limited to the list (0 where the list
    // was not loaded).
    int storedCount = 0;

    // Reads the count (its default when missing, at most `maxCount`, at least 1) and each
    // device's keys; keys of devices above the count are not read.
    void load(const core::IniValues& values, const DeviceListParams& params, int maxCount, int countDefault = 1);
    // The count key, then each device's in-use key and fields in the type's order. Keys of
    // devices above the count are left in the file as they are.
    QList<core::IniEntry> entries(const DeviceListParams& params) const;
    // The first device in use whose duplicate key an earlier device in use holds; 0 for none.
    int firstDuplicate(const DeviceAddressKey& address) const;

    static QString key(const DeviceListParams& params, int n, const QString& suffix);

private:
    std::vector<bool> m_on;
    std::vector<QStringList> m_fields;
};

// The devices a signal list takes from `list` (loaded with count default 0): those in use among
// 1..the stored count, as far as the list reaches; none where the file holds no count.
std::vector<int> devicesInUse(const DeviceList& list);

// The new count typed in the device-count box: its leading number rounded half to even.
int typedCount(const QString& answer);

// A point table's fault of the row whose device number (in cell row, col) lies outside 1..count.
GridFault deviceNumberFault(const core::Language& language, int row, int col, int count);

} // namespace orv::gw
