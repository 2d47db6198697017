#pragma once

#include "platform/bytes.h"

#include <array>
#include <functional>
#include <mutex>
#include <string>

namespace surface {

inline constexpr int kKeys = 61;
inline constexpr int kFaders = 9; ///< The last is the master fader.
inline constexpr int kEncoders = 8;
inline constexpr int kTopPosition = 1023;
inline constexpr std::size_t kLineLength = 55;

/// The note number by which a key and its lamp are known.
constexpr std::uint8_t keyId(int key)
{
    constexpr int kFirstKeyId = 0x18;
    return static_cast<std::uint8_t>(kFirstKeyId + key);
}

/// The simulated Corvan: keys with lamps, motor faders, encoders and a display of two lines. It never echoes
/// what it receives. Any thread may call.
class Console {
public:
    /// What one can see of it.
    struct Face {
        std::array<std::string, 2> lines = {std::string(kLineLength, ' '), std::string(kLineLength, ' ')};
        std::array<bool, kKeys> lamps{};
        std::array<int, kFaders> motors{}; ///< 14 bits.

        /// From 0 to `kTopPosition`.
        int position(int fader) const;
        std::vector<int> litLamps() const;

        /// The characters of `width` fields, without trailing blanks.
        std::string field(int line, int first, int width = 1) const;
    };

    /// Gets each message on the thread that works the console, with no lock held.
    explicit Console(std::function<void(ByteView)> output);

    /// Takes one whole message from the editor.
    void receive(ByteView message);

    // The user's hands. The numbers must be in range.

    void press(int key);
    void release(int key);
    void tap(int key);
    void moveFader(int fader, int position);

    /// Negative for down. The encoders report only steps of 1, 4, 8, 12 and 15, so this may take several
    /// messages.
    void turnEncoder(int encoder, int steps);

    Face face() const;

    /// What was wrong with each message that it could not accept.
    std::vector<std::string> malformed() const;

private:
    // Each answers with the message's flaw, or null.
    const char* handle(ByteView message);
    const char* handleDisplay(ByteView message);

    void send(int status, int first, int second) const;

    const std::function<void(ByteView)> m_output;
    mutable std::mutex m_mutex;
    Face m_face;
    std::vector<std::string> m_malformed;
};

} // namespace surface
