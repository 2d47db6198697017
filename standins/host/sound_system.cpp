#include "standins/host/sound_system.h"

#include "standins/host/jack_server.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace standin {
namespace {

constexpr ServerRun kAlsaRun = 1;

void ignoreError(RtMidiError::Type, const std::string&, void*) {}

void noteRefusal(RtMidiError::Type, const std::string&, void* refused)
{
    *static_cast<bool*>(refused) = true;
}

template <class Client>
void closeOrAbandon(Client* client, const MidiClientCloser& closer)
{
    if (closer.api != RtMidi::UNIX_JACK) {
        delete client;
        return;
    }
    if (!whileCurrent(closer, [client] { delete client; }))
        keepAbandoned(client);
}

} // namespace

std::optional<ServerRun> presentServer(RtMidi::Api api)
{
    if (api == RtMidi::UNIX_JACK)
        return JackServer::instance().presentRun();
    if (access("/dev/snd/seq", R_OK | W_OK) == 0)
        return kAlsaRun;
    return std::nullopt;
}

int jackPortChanges()
{
    return JackServer::instance().changes();
}

void MidiClientCloser::operator()(RtMidiIn* client) const
{
    closeOrAbandon(client, *this);
}

void MidiClientCloser::operator()(RtMidiOut* client) const
{
    closeOrAbandon(client, *this);
}

template <class Client>
MidiClient<Client> openClient(RtMidi::Api api)
{
    try {
        if (api != RtMidi::UNIX_JACK) {
            if (!presentServer(api))
                return nullptr;
            MidiClient<Client> client(new Client(api, kMidiClientName), {api, kAlsaRun});
            client->setErrorCallback(ignoreError);
            return client;
        }

        MidiClient<Client> opened;
        JackServer::instance().connecting([&](ServerRun run) {
            // RtMidi connects to the server at the first call that needs it, and only warns when it cannot.
            auto client = std::make_unique<Client>(api, kMidiClientName);
            bool refused = false;
            client->setErrorCallback(noteRefusal, &refused);
            client->getPortCount();
            client->setErrorCallback(ignoreError);
            if (!refused)
                opened = {client.release(), {api, run}};
        });
        // A client that has connected while its run ended may be freed already. When the library's notice of
        // that end came during this very opening, the client is alive and connected to the new server, but it
        // is abandoned with the run all the same, not closed: this is rare, and costs one idle client.
        if (opened && !isCurrent(opened.get_deleter()))
            opened.reset();
        return opened;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

template MidiClient<RtMidiIn> openClient(RtMidi::Api api);
template MidiClient<RtMidiOut> openClient(RtMidi::Api api);

bool isCurrent(const MidiClientCloser& client)
{
    return client.api != RtMidi::UNIX_JACK || JackServer::instance().isCurrent(client.run);
}

bool whileCurrent(const MidiClientCloser& client, const std::function<void()>& use)
{
    if (client.api == RtMidi::UNIX_JACK)
        return JackServer::instance().whileCurrent(client.run, use);
    use();
    return true;
}

std::vector<std::string> portNames(RtMidi& client, RtMidi::Api api)
{
    std::vector<std::string> systemNames;
    for (unsigned number = 0, count = client.getPortCount(); number < count; ++number)
        systemNames.push_back(client.getPortName(number));
    return portNames(systemNames, api);
}

std::vector<std::string> portNames(const std::vector<std::string>& systemNames, RtMidi::Api api)
{
    std::vector<std::string> names;
    std::map<std::string, int> timesSeen;
    for (std::string name : systemNames) {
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
