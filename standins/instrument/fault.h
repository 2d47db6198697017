#pragma once

namespace instrument {

/// The ways in which the simulated instrument can misbehave.
enum class Fault {
    None,
    Silent,            ///< Answers nothing, but still listens.
    Slow,              ///< Answers late and at the pace of a cable, yet in time.
    OtherDeviceNumber, ///< Answers under the next device number.
    NoIdentity,
    LateIdentity, ///< Replies after the editor has given up.
    WrongIdentity,
    IgnoreSpecialRequests,

    // These spoil the middle block of every frame.
    StopMidway,
    BadChecksum,
    BadCount, ///< Under a right checksum.
    ShortBlock,
    DropBlock,
    RepeatBlock, ///< Sends the block before it again in its place.

    RepeatFrame,
};

} // namespace instrument
