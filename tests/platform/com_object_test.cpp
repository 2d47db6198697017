/*
 * Checks how ComObject counts references and answers interface queries, alone and inside an outer
 * object, and how MemoryStream reports the end of its data. TwoFaces reports its lifetime in a
 * bool outside itself, which can still be read after the object is gone.
 */
#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/halyard/notifications.h"
#include "platform/halyard/ports.h"
#include "platform/memory_stream.h"

#include <gtest/gtest.h>

namespace {

class TwoFaces : public ComObject<IHxNotificationSink, IHxPortEnumerator> {
public:
    explicit TwoFaces(bool& alive, IUnknown* outer = nullptr)
        : ComObject(outer)
        , m_alive(alive)
    {
        m_alive = true;
    }
    ~TwoFaces() override { m_alive = false; }

    HRESULT OnNotify(const tagHxMSG&) override { return S_FALSE; }
    HRESULT EnumeratePorts(bool, HxPortList*) override { return E_ABORT; }

private:
    bool& m_alive;
};

TEST(ComObject, EveryInterfaceLeadsToOneIdentityAndKeepsItAlive)
{
    bool alive = false;
    auto object = makeCom<TwoFaces>(alive);
    auto second = queryInterface<IHxPortEnumerator>(object->unknown());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->EnumeratePorts(false, nullptr), E_ABORT);
    EXPECT_EQ(queryInterface<IUnknown>(second.get()).get(), object->unknown());

    // Starts as a non-null pointer, so the null below shows that the failed query cleared it.
    void* found = &alive;
    EXPECT_EQ(second->QueryInterface(IStream::kId, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);

    object.reset();
    EXPECT_TRUE(alive);
    second = nullptr;
    EXPECT_FALSE(alive);
}

TEST(ComObject, AnInnerObjectCountsOnItsOuterObject)
{
    bool outerAlive = false;
    bool innerAlive = false;
    auto outer = makeCom<TwoFaces>(outerAlive);
    auto* inner = new TwoFaces(innerAlive, outer->unknown());
    EXPECT_EQ(queryInterface<IUnknown>(inner->unknown()).get(), outer->unknown());

    ComPtr<IHxPortEnumerator> held;
    // The reference handed out here counts on the outer object, which therefore outlives its own
    // pointer until held is reset. The inner object has a separate count that only innerRelease
    // ends.
    ASSERT_EQ(inner->innerQuery(IHxPortEnumerator::kId, held.out()), S_OK);
    outer.reset();
    EXPECT_TRUE(outerAlive);
    held.reset();
    EXPECT_FALSE(outerAlive);

    EXPECT_TRUE(innerAlive);
    inner->innerRelease();
    EXPECT_FALSE(innerAlive);
}

TEST(MemoryStream, AReadPastTheEndSaysHowMuchThereWas)
{
    const auto stream = makeCom<MemoryStream>(Bytes{1, 2});
    ASSERT_EQ(stream->Write("\3", 1, nullptr), S_OK);

    Bytes buffer(2);
    std::uint32_t done = 0;
    EXPECT_EQ(stream->Read(buffer.data(), 2, &done), S_OK);
    // The stream holds 1, 2 and 3, and the first read took two of them. This one gets just the 3,
    // so the old 2 stays in the second place of the buffer.
    EXPECT_EQ(stream->Read(buffer.data(), 2, &done), S_FALSE);
    EXPECT_EQ(done, 1U);
    EXPECT_EQ(buffer, (Bytes{3, 2}));
}

} // namespace
