#include "standins/host/sound_system.h"

#include <jack/jack.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>

namespace standin {
namespace {

std::mutex jackMutex;
std::atomic<bool> jackLost = false;

// RtMidi does not notice the end of the server, so a client of our own stays connected to hear of it.
bool isJackRunning()
{
    static jack_client_t* watch = nullptr;

    const std::scoped_lock lock(jackMutex);
    if (!watch) {
        // A machine without JACK is no error.
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
        watch = jack_client_open(kMidiClientName, JackNoStartServer, nullptr);
        if (watch)
            jack_on_shutdown(
                watch, [](void*) { jackLost = true; }, nullptr);
    }
    return watch && !jackLost;
}

template <class Client>
void closeOrAbandon(Client* client, RtMidi::Api api)
{
    if (api != RtMidi::UNIX_JACK || !jackLost) {
        delete client;
        return;
    }
    static auto* const abandoned = new std::vector<Client*>;
    const std::scoped_lock lock(jackMutex);
    abandoned->push_back(client);
}

} // namespace

bool isAvailable(RtMidi::Api api)
{
    if (api == RtMidi::UNIX_JACK)
        return !jackLost && isJackRunning();
    return access("/dev/snd/seq", R_OK | W_OK) == 0;
}

void MidiClientCloser::operator()(RtMidiIn* client) const
{
    closeOrAbandon(client, api);
}

void MidiClientCloser::operator()(RtMidiOut* client) const
{
    closeOrAbandon(client, api);
}

std::vector<std::string> portNames(RtMidi& client, RtMidi::Api api)
{
    std::vector<std::string> names;
    std::map<std::string, int> timesSeen;
    for (unsigned number = 0, count = client.getPortCount(); number < count; ++number) {
        std::string name = client.getPortName(number);
        if (name.empty() || name.starts_with(kMidiClientName)) {
            names.emplace_back();
            continue;
        }
        // ALSA ends a name with the client and port numbers, which it hands out anew at each plugging.
        if (api == RtMidi::LINUX_ALSA)
            name = name.substr(0, name.rfind(' '));
        if (const int times = ++timesSeen[name]; times > 1)
            name += " #" + std::to_string(times);
        names.push_back(name + (api == RtMidi::LINUX_ALSA ? " (ALSA)" : " (JACK)"));
    }
    return names;
}

} // namespace standin
