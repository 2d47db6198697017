/*
 * Turns presses on the strips' keys into part states, and part states into lamps. m_bank maps the
 * eight strips onto parts, and m_lampMode points at the lamp, solo or mute, that the strips show
 * and their keys switch. A mute or solo press changes the stored lamp, the console and the map,
 * while setSoloLed and setMuteLed leave the map alone. Both lamps of a part are kept, so a change
 * of bank or mode is just a redraw from m_parts.
 */
#include "console/remote/channel_strips.h"

#include "console/description/indexing.h"
#include "console/description/prm_ctrl.h"
#include "console/remote/console_protocol.h"

#include <utility>

using corvan::kLit;
using corvan::lampValue;

ChannelStrips::ChannelStrips(CPrmCtrl& map, int bankCount, const ConsoleKeys& keys, ConsoleOutput& output)
    : m_map(map)
    , m_keys(keys)
    , m_output(output)
    , m_parts(bankCount * kStripCount)
{}

// In bank 1, part 10 gives 10 - 8 = 2, while part 3 gives -5 and so nothing. The master, one past
// the last part, gives at least 8 in any bank.
std::optional<int> ChannelStrips::stripOf(int part) const
{
    const int strip = part - partOn(0);
    return strip >= 0 && strip < kStripCount ? std::optional(strip) : std::nullopt;
}

void ChannelStrips::pressSelectKey(int key)
{
    m_output.clearPartSelectLamps();
    m_output.setKeyLamp(key, kLit);
    m_selectedPart = key == ConsoleKey::MasterSelect ? master() : partOn(key - ConsoleKey::FirstSelect);
}

void ChannelStrips::pressMuteSoloKey(int strip)
{
    const int part = partOn(strip);
    const bool wasLit = m_parts[part].*m_lampMode;
    if (!m_keys.isDown(ConsoleKey::Shift)) {
        setLed(part, m_lampMode, !wasLit);
        tellMap(part, !wasLit);
        return;
    }

    // The first press under a held shift key gets false from the exchange and spreads the state as
    // it is; the next ones invert it.
    const bool lit = std::exchange(m_shiftUsed, true) ? !wasLit : wasLit;
    for (int each = 0; each < partCount(); ++each) {
        m_parts[each].*m_lampMode = lit;
        tellMap(each, lit);
    }
    showMuteSoloLamps();
}

void ChannelStrips::pressAllPartsKey()
{
    if (!m_keys.isDown(ConsoleKey::Shift))
        m_output.setKeyLamp(ConsoleKey::AllParts, kLit);
}

void ChannelStrips::toggleLampMode()
{
    m_lampMode = m_lampMode == kSolo ? kMute : kSolo;
    m_output.setKeyLamp(ConsoleKey::LampMode, lampValue(m_lampMode == kSolo));
    showMuteSoloLamps();
}

bool ChannelStrips::moveBank(int direction)
{
    // The first part of the target bank must exist: from bank 0 to the left this asks for part -8,
    // and m_bank stays as it was.
    if (!elementAt(m_parts, partOn(0) + direction * kStripCount))
        return false;
    m_bank += direction;
    showMuteSoloLamps();
    showSelectedPartLamp();
    return true;
}

void ChannelStrips::showMuteSoloLamps()
{
    showStripLamps();
    m_output.setKeyLamp(ConsoleKey::AllParts, kLit);
}

void ChannelStrips::showSelectedPartLamp()
{
    if (m_selectedPart == master())
        m_output.setKeyLamp(ConsoleKey::MasterSelect, kLit);
    else if (const auto strip = stripOf(m_selectedPart))
        m_output.setKeyLamp(ConsoleKey::FirstSelect + *strip, kLit);
    else
        m_output.clearPartSelectLamps();
}

void ChannelStrips::setSoloLed(int part, bool soloed)
{
    setLed(part, kSolo, soloed);
}

void ChannelStrips::setMuteLed(int part, bool muted)
{
    setLed(part, kMute, !muted);
}

void ChannelStrips::resetPartLamps()
{
    m_bank = 0;
    m_lampMode = kMute;
    m_output.setKeyLamp(ConsoleKey::LampMode, corvan::kDark);
    for (int part = 0; part < partCount(); ++part)
        m_parts[part] = {.soloLamp = m_map.isSoloed(part), .muteLamp = !m_map.isMuted(part)};
    showStripLamps();
    pressSelectKey(ConsoleKey::FirstSelect);
}

void ChannelStrips::setLed(int part, LampMode lamp, bool lit)
{
    PART_INFO* found = elementAt(m_parts, part);
    if (!found)
        return;
    // Stored even when another bank or the other lamp is on show, so that a later redraw finds it.
    found->*lamp = lit;
    if (const auto strip = stripOf(part); strip && lamp == m_lampMode)
        showStripLamp(*strip);
}

void ChannelStrips::showStripLamp(int strip)
{
    m_output.setKeyLamp(ConsoleKey::FirstMuteSolo + strip, lampValue(m_parts[partOn(strip)].*m_lampMode));
}

void ChannelStrips::showStripLamps()
{
    for (int strip = 0; strip < kStripCount; ++strip)
        showStripLamp(strip);
}

void ChannelStrips::tellMap(int part, bool lit)
{
    // A lit solo lamp means soloed, but a lit mute lamp means not muted, hence the negation below.
    if (m_lampMode == kSolo)
        m_map.setSolo(part, lit, true);
    else
        m_map.setMute(part, !lit, true);
}
