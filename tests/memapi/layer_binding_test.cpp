/*
 * Tests how applying a layer turns a proxy's symbolic name into an address and binds the proxy to
 * it. A name is a list of elements, and the one that serves the layer supplies the address;
 * without one the proxy is unbound and its widget may be hidden. MAPI_applyLayerToProxy handles
 * one proxy, MAPI_applyLayer a widget tree, where binding comes before refreshing.
 */
#include "tests/memapi/probe.h"
#include "tests/support/test_memory.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr short kLayer = AddressElement::kLayer;

Address addressOf(const TMemProxy& proxy)
{
    return {proxy.a, proxy.b, proxy.c};
}

// The probes are locals declared after the panel, so they leave it before it is destroyed and it
// never deletes them.
class Layers : public testing::Test {
protected:
    ComPtr<TestMemory> memory = makeCom<TestMemory>();
    QWidget panel;
};

TEST_F(Layers, TheElementThatServesTheLayerIsResolved)
{
    constexpr Address kUnbound{-1, -1, -1};
    // An element lists the first, third and second part of the address, then its first layer and
    // its layer count. With {8, kLayer, 9, 16, 3}, layer 18 is the third one served, 18 - 16 = 2,
    // giving {8, 9, 2}. A second part of -5 means 4 plus the layer, so layer 2 gives 6; with
    // -1005, layer 20 gives 24 although the count is 16. A fixed element such as {7, 1, 4, 0, 16}
    // also serves layer 40.
    const struct {
        AddressElementList elements;
        int layer;
        Address expected;
    } cases[] = {
        {{{7, 1, 4, 0, 16}}, 40, {7, 4, 1}},
        {{{7, -1, 4, 0, 16}}, 40, {7, 4, -1}},
        {{{7, kLayer, 4, 0, 16}}, 15, {7, 4, 15}},
        {{{7, kLayer, 4, 0, 16}}, 16, kUnbound},
        {{{7, AddressElement::kLayerPlusOne, 4, 0, 16}}, 2, {7, 4, 3}},
        {{{7, -4, 4, 0, 16}}, 2, {7, 4, -4}},
        {{{7, 0, -5, 0, 16}}, 2, {7, 6, 0}},
        {{{7, 0, -5, 0, 16}}, 20, kUnbound},
        {{{7, 0, -1005, 0, 16}}, 20, {7, 24, 0}},
        {{{7, kLayer, 4, 0, 16}, {8, kLayer, 9, 16, 3}}, 18, {8, 9, 2}},
        {{{-1, 0, 0, 0, 16}}, 0, kUnbound},
    };
    for (const auto& [elements, layer, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << layer << ", expecting " << expected);
        memory->defineName("name", elements);
        Probe probe("name", &panel);
        EXPECT_EQ(memory->MAPI_applyLayerToProxy(&probe, layer), S_OK);
        EXPECT_EQ(addressOf(probe), expected);
        EXPECT_EQ(probe.isConnected(), expected != kUnbound);
    }
}

TEST_F(Layers, AWidgetDisappearsInALayerThatItsNameDoesNotServe)
{
    Probe hiding(TestMemory::layeredNameOf(7, 4), &panel);
    Probe staying(TestMemory::layeredNameOf(7, 4), &panel);
    Probe nameless({}, &panel);
    staying.neverHides = true;
    panel.show();

    memory->MAPI_applyLayer(&panel, 3);
    EXPECT_TRUE(staying.isConnected());
    // A negative layer is refused, and the binding to layer 3 stays as it was.
    EXPECT_EQ(memory->MAPI_applyLayerToProxy(&hiding, -1), E_FAIL);
    EXPECT_TRUE(hiding.isConnected());

    // Layers count from 0, so kLayers is the first one that the name does not serve.
    memory->MAPI_applyLayer(&panel, TestMemory::kLayers);
    EXPECT_TRUE(hiding.isHidden());
    EXPECT_FALSE(staying.isHidden());
    EXPECT_FALSE(nameless.isHidden());
    // The hidden probe keeps the address of the last layer that served it.
    EXPECT_EQ(addressOf(hiding), (Address{7, 4, 3}));

    memory->MAPI_applyLayer(&panel, 0);
    EXPECT_FALSE(hiding.isHidden());
}

TEST_F(Layers, AProxyFollowsOnlyItsLatestLayerNameAndMemory)
{
    Probe probe(TestMemory::layeredNameOf(7, 4), &panel);
    memory->MAPI_applyLayerToProxy(&probe, 1);
    memory->MAPI_applyLayerToProxy(&probe, 2);
    memory->change({7, 4, 1}, 11);
    memory->change({7, 4, 2}, 12);

    // A new name cuts the old binding at once, so 13 is not shown even though no layer has been
    // applied yet.
    probe.setNamedAddress(TestMemory::layeredNameOf(8, 4));
    memory->change({7, 4, 2}, 13);
    memory->MAPI_applyLayerToProxy(&probe, 2);
    memory->change({8, 4, 2}, 14);

    const auto other = makeCom<TestMemory>();
    other->MAPI_applyLayerToProxy(&probe, 2);
    memory->change({8, 4, 2}, 15);
    other->change({8, 4, 2}, 16);
    EXPECT_THAT(probe.shown, ElementsAre(12, 14, 16));
}

TEST_F(Layers, ATreeIsBoundQuietlyBeforeAnyProxyIsRefreshed)
{
    Probe root(TestMemory::layeredNameOf(7, 0), &panel);
    QWidget group(&root);
    Probe leaf(TestMemory::layeredNameOf(7, 1), &group);
    memory->store({7, 1, 5}, 33);

    std::vector<std::string> order;
    QObject::connect(&leaf, &Probe::connected, [&] { order.emplace_back("signal"); });
    leaf.afterShowing = [&] {
        order.emplace_back("leaf");
        // The root is refreshed after the leaf, yet already has its new address here, because the
        // whole tree is bound first.
        EXPECT_EQ(root.c, 5);
        EXPECT_TRUE(leaf.isSilent());
    };
    root.afterShowing = [&] { order.emplace_back("root"); };
    memory->MAPI_applyLayer(&root, 5);

    // No "signal" entry: connected is blocked while the tree is being bound.
    EXPECT_THAT(order, ElementsAre("leaf", "root"));
    EXPECT_THAT(leaf.shown, ElementsAre(33));
    EXPECT_EQ(leaf.lastExtra, kLayerRefresh);
    EXPECT_FALSE(leaf.isSilent() || leaf.signalsBlocked() || memory->MAPI_qself()->signalsBlocked());

    // Once the memory is closing down, applying a layer changes nothing, and the leaf stays at 5.
    memory->MAPI_closingDown(true);
    memory->MAPI_applyLayer(&root, 6);
    EXPECT_EQ(leaf.c, 5);
}

TEST_F(Layers, ARefreshMayDestroyProxiesOfTheTree)
{
    const QString name = TestMemory::layeredNameOf(7, 0);
    auto first = std::make_unique<Probe>(name, &panel);
    auto second = std::make_unique<Probe>(name, &panel);
    const Probe third(name, &panel);
    // Resetting first destroys the function that is running, so that must be its last step.
    first->afterShowing = [&] {
        second.reset();
        first.reset();
    };
    memory->MAPI_applyLayer(&panel, 0);
    EXPECT_THAT(third.shown, ElementsAre(0));
    EXPECT_THAT(memory->writes(), IsEmpty());
}

} // namespace
} // namespace test
