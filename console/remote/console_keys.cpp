/*
 * Keeps the last press and lamp value of the template's keys. The setters look a key up by the id
 * in its message, record the value and return the key's index, or kNone for an id that no key has;
 * the queries take that index.
 */
#include "console/remote/console_keys.h"

#include "console/description/indexing.h"
#include "console/remote/console_protocol.h"

ConsoleKeys::ConsoleKeys(std::vector<KEY_INFO> keys)
    : m_keys(std::move(keys))
{}

KEY_INFO* ConsoleKeys::at(int key)
{
    return elementAt(m_keys, key);
}

int ConsoleKeys::indexOf(std::uint8_t keyId) const
{
    const auto found = std::ranges::find(m_keys, keyId, &KEY_INFO::keyId);
    // The setters use this index as a position in m_keys, so an entry's index must equal its place
    // there.
    return found == m_keys.end() ? kNone : found->index;
}

int ConsoleKeys::setKeyLampState(std::uint8_t keyId, std::uint8_t value)
{
    const int key = indexOf(keyId);
    if (key != kNone)
        m_keys[key].lampValue = value;
    return key;
}

int ConsoleKeys::setKeyPressState(std::uint8_t keyId, std::uint8_t value)
{
    const int key = indexOf(keyId);
    if (key != kNone)
        m_keys[key].pressValue = value;
    return key;
}

bool ConsoleKeys::isHeld(int key) const
{
    return stateOf(key).pressValue == corvan::kPressed;
}

bool ConsoleKeys::isDown(int key) const
{
    // Any value but 0 counts, where isHeld wants exactly kPressed.
    return stateOf(key).pressValue != 0;
}

bool ConsoleKeys::isLit(int key) const
{
    return stateOf(key).lampValue == corvan::kLit;
}

bool ConsoleKeys::key26LampOff() const
{
    return stateOf(ConsoleKey::View).lampValue == corvan::kDark;
}

KEY_INFO ConsoleKeys::stateOf(int key) const
{
    const KEY_INFO* found = elementAt(m_keys, key);
    // An index without a key answers as a default KEY_INFO.
    return found ? *found : KEY_INFO();
}
