#pragma once

#include "core/framebytes.h"
#include "core/framefile.h"
#include "gateways/g50/g50settings.h"

#include <QDateTime>

namespace orv::core {
struct FrameVariant;
class Services;
class Settings;
} // namespace orv::core

// The Mitsubishi G50 gateway file: its own first line with the controllers' set-point and type
// indexes, the classic Modbus block with the keep-alive tail, the G50 timings and options and
// one record per controller.
namespace orv::gw::g50 {

core::FrameBytes g50File(const G50Settings& settings, const QDateTime& when);

// The settings as the gateway file takes them: the two hidden keys read now.
G50Settings g50FileSettings(G50Settings settings, const core::Settings& stored);

// The write and report of `content`, built from `settings` as g50FileSettings gives them;
// without an active controller only the message "A116".
void writeG50File(core::Services& services, const G50Settings& settings, const core::FrameBytes& content,
                  const core::FieldNamer& describe = {});

// GeneraFichero: the settings as the file takes them, written and reported.
void GeneraFicheroG50(core::Services& services, G50Settings settings, const core::FieldNamer& describe = {});

// The frame of the type's gateway file.
const core::FrameVariant& g50FileFrame();

} // namespace orv::gw::g50
