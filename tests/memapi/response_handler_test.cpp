/*
 * Checks which result a TResponseHandler gives for a request: the reply, the status of a failed
 * send or the timeout. ReplyingMemory replies from inside the send, so that case needs no second
 * thread.
 */
#include "memapi/response_handler.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <thread>

namespace test {
namespace {

const Bytes kRequest{0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7};
constexpr int kLongWait = std::chrono::milliseconds(kDeadline).count();

class ReplyingMemory : public TestMemory {
public:
    HRESULT MAPI_sendMIDI(ByteView, int) override
    {
        if (reply)
            responseHandler()->msgReceived(*reply);
        return sendStatus;
    }

    HRESULT sendStatus = S_OK;
    std::optional<HRESULT> reply;
};

TEST(ResponseHandler, AnswersTheReplyTheSendStatusOrTheTimeOut)
{
    // A failed send outranks a reply that came during it: E_FAIL with S_OK inside gives E_FAIL.
    const struct {
        HRESULT sendStatus;
        std::optional<HRESULT> replyInsideSend;
        HRESULT expected;
    } cases[] = {
        {S_OK, S_OK, S_OK},
        {S_OK, E_ABORT, E_ABORT},
        {S_OK, std::nullopt, kReplyTimedOut},
        {E_FAIL, std::nullopt, E_FAIL},
        {E_FAIL, S_OK, E_FAIL},
    };
    const auto memory = makeCom<ReplyingMemory>();
    for (const auto& [sendStatus, reply, expected] : cases) {
        memory->sendStatus = sendStatus;
        memory->reply = reply;
        TResponseHandler handler(*memory);
        EXPECT_EQ(handler.wait(kRequest, 5), expected);
        // The handler is still in scope here, so the pointer must have been cleared by the end of
        // the wait and not by the destructor.
        EXPECT_EQ(memory->responseHandler(), nullptr);
    }
}

TEST(ResponseHandler, TakesAReplyFromAnotherThreadWithoutSending)
{
    const auto memory = makeCom<TestMemory>();
    TResponseHandler handler(*memory);
    // The reply may come before or after the wait begins, and both orders must give S_OK. The
    // thread is declared after the handler, so it is joined before the handler is destroyed.
    const std::jthread receiver([&] { handler.msgReceived(S_OK); });
    EXPECT_EQ(handler.wait({}, kLongWait), S_OK);
    EXPECT_TRUE(memory->sentMidi().empty());
}

TEST(ResponseHandler, UninstallsItselfExactlyOnce)
{
    const auto memory = makeCom<TestMemory>();
    std::optional<TResponseHandler> finished(std::in_place, *memory);
    finished->wait({}, 0);
    {
        const TResponseHandler neverWaiting(*memory);
        // This handler already uninstalled itself when its wait ended, so destroying it now must
        // leave the newer handler in place.
        finished.reset();
        EXPECT_EQ(memory->responseHandler(), &neverWaiting);
    }
    EXPECT_EQ(memory->responseHandler(), nullptr);
}

} // namespace
} // namespace test
