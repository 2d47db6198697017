#pragma once

namespace standin {

/// [main thread, before any other thread starts] Where the surroundings have no session bus, names one that
/// cannot be reached, so that the editor's first use of the bus fails at once instead of launching one.
///
/// libdbus launches a missing bus from a forked child of this process, which is full of threads by then; the
/// child can wait for ever on a lock that another thread held at the fork, and the GUI thread waits for it.
/// Programs that the editor starts, such as a viewer of the manual, inherit the address.
void forbidSessionBusLaunch();

} // namespace standin
