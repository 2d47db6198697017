#pragma once

#include "platform/bytes.h"

#include <memory>

namespace fuzz {

/// One kind of outside input. It has an X server and settings of its own, but no application yet.
class Target {
public:
    virtual ~Target() = default;

    /// Valid inputs to start from.
    virtual std::vector<Bytes> seeds() = 0;
    virtual void run(ByteView input) = 0;
};

/// Each fuzzer defines this.
std::unique_ptr<Target> makeTarget();

/// A target that runs on the GUI thread. Derived classes' members find the application there.
class GuiTarget : public Target {
public:
    GuiTarget();
    ~GuiTarget() override;

private:
    struct Application;
    const std::unique_ptr<Application> m_application;
};

/// Reports the input as a finding unless the condition holds.
void expect(bool condition, const char* promise);

/// 0 when the input is used up.
std::uint8_t takeByte(ByteView& input);

/// A length in one byte and that many bytes, or as many as are left.
ByteView takeChunk(ByteView& input);
void appendChunk(Bytes& input, ByteView chunk);

/// Large files are fuzzed by their damage. Each four bytes of the script overwrite one byte, or cut the file
/// off, at a signed distance from one of the landmarks.
Bytes damaged(Bytes file, std::span<const std::size_t> landmarks, ByteView script);

} // namespace fuzz
