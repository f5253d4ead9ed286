#pragma once

#include "platform/physics/IgnoreRule.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Shape.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace sky {

class Body;
class Collider;
class Engine;
class SceneObject;
class Transform;

/// The physics step, run at each of the engine's fixed steps: moves the bodies, then finds
/// which enabled colliders of active objects overlap and reports it to every enabled component
/// of both objects: a contact once when two solid colliders begin to touch; enter, stay (each
/// step) and exit for a pair in which one is a trigger. A collider that is disabled, or whose
/// object is deactivated or removed, ends its pairs at once with their exits. Colliders of one
/// object never pair with each other. Each step works out the world volume of each collider
/// that has moved and finds the pairs by sweeping the volumes along X, so the cost grows with
/// the colliders and the pairs near each other rather than with every pair. A body its step
/// has left still and in place is at rest: it is left as it is, touching what it touched,
/// until its placement, its velocity, gravity or the colliders change. The buffers are kept
/// from step to step, so a steady step allocates nothing.
class PhysicsWorld {
  public:
    /// True for an object the ray passes through.
    using IgnoreRule = sky::IgnoreRule;

    /// Hooks the step into the engine's fixed steps and provides itself as a service.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Downward acceleration of bodies with gravity, in units per second squared.
    float gravity = 9.81f;

    void step(float seconds);
    /// The nearest solid collider within maxDistance along direction. Triggers, ignored objects
    /// and a collider the ray starts inside are passed through. While the colliders are those
    /// of the last step and none of the fixed ones has moved, only those whose bounds meet the
    /// ray's are tested, found through the step's order along X.
    [[nodiscard]] std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                    const IgnoreRule& ignore = {}) const;
    /// As raycast(), passing through every object that has a body or is under one that has (the
    /// fighters, a bike, what they carry): the ray that keeps a view clear of buildings and walls.
    /// While the colliders are those of the last step, none of the fixed ones has moved and no
    /// object has changed parents since, those that move with a body are passed by unlooked at.
    [[nodiscard]] std::optional<RaycastHit> raycastPastBodies(glm::vec3 origin, glm::vec3 direction,
                                                              float maxDistance) const;

    // Called by colliders and bodies as they are enabled and disabled.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(Body& body);
    void remove(Body& body);

  private:
    struct Touch {
        Collider* a;
        Collider* b;
        bool trigger;
        bool began = false; // its enter (or contact) has been delivered
    };
    enum class Report { Contact, Enter, Stay, Exit };
    struct Pending {
        Report report;
        Touch touch;
        std::size_t index; // of the touch among touches_ as the step ends
    };
    /// One collider as this step sees it: its world volume and bounds, and whether its object
    /// moves with a body (such objects are not solid ground for other bodies).
    struct Entry {
        Collider* collider;
        const Transform* placement; // the collider's
        Shape shape;
        glm::vec3 extent; // the shape's, kept since a step asks for it several times
        glm::vec3 low;
        glm::vec3 high;
        std::uint32_t change; // the placement's change count the volume was worked out at
        bool movesWithBody;
        bool fixed;          // kept as is until the layout is worked out again
        bool solid;          // not a trigger when the layout was worked out
        bool placed = false; // moved with its body by this step already
        // The volume the fixed entries were last searched against, and the pairs found then
        // among movingFixedPairs_.
        bool searched = false;
        Shape searchedShape{};
        std::size_t firstFixedPair = 0;
        std::size_t lastFixedPair = 0;
        // The fixed entries among near_ whose bounds meet the box from nearLow to nearHigh:
        // a margin around the entry's reach, so that they serve it for the steps it stays within.
        bool nearKnown = false;
        glm::vec3 nearLow{0.f};
        glm::vec3 nearHigh{0.f};
        std::size_t firstNear = 0;
        std::size_t lastNear = 0;
    };
    using Pair = std::pair<std::size_t, std::size_t>;
    /// What a body's last step started from, kept while it rests, and its pushes in pushed_.
    struct Rest {
        bool resting = false;
        std::uint32_t change = 0;
        float seconds = 0.f;
        float gravity = 0.f;
        bool useGravity = false;
        std::size_t firstPush = 0;
        std::size_t lastPush = 0;
    };
    /// A body as the layout sees it: whether it moves, whether it rides on another moving body,
    /// and where its solid colliders are among carriedSolids_.
    struct BodyLayout {
        Transform* placement; // the body's
        bool moves;
        bool carriedByAnother;
        std::size_t firstSolid;
        std::size_t lastSolid;
        Rest rest;
    };

    /// The collider's world volume, worked out again only when its placement has changed.
    [[nodiscard]] static const Shape& keptShape(Collider& collider);
    [[nodiscard]] static const Shape& keptShape(Collider& collider, const Transform& placement);
    [[nodiscard]] static const Shape& placeKeptShape(Collider& collider, const Transform& placement);
    /// The ray from origin along a unit direction, up to its length, and the box around it.
    struct Ray {
        glm::vec3 origin;
        glm::vec3 unit;
        float length;
        glm::vec3 low;
        glm::vec3 high;
    };
    /// The nearest hit so far: its entry (in collider order) and distance.
    struct Nearest {
        std::size_t index;
        float distance;
    };
    [[nodiscard]] std::optional<RaycastHit> cast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 const IgnoreRule& ignore, bool pastBodies) const;
    [[nodiscard]] bool layoutCurrent() const;
    /// The moving entries a ray must look at, which for one past bodies leaves out those that
    /// move with a body.
    void testMoving(const Ray& ray, const IgnoreRule& ignore, bool pastBodies,
                    std::optional<Nearest>& nearest) const;
    /// Every collider, for a ray cast while the layout is not current.
    void testEach(const Ray& ray, const IgnoreRule& ignore, std::optional<Nearest>& nearest) const;
    /// Tests the shape when its bounds meet the ray's.
    void testNear(std::size_t i, const Shape& shape, const Ray& ray, const IgnoreRule& ignore,
                  std::optional<Nearest>& nearest) const;
    /// The ray against a shape whose bounds meet the ray's.
    void testEntry(std::size_t i, const Shape& shape, const Ray& ray, const IgnoreRule& ignore,
                   std::optional<Nearest>& nearest) const;
    void testFixed(const Ray& ray, const IgnoreRule& ignore, std::optional<Nearest>& nearest) const;
    [[nodiscard]] bool refreshEntries();
    /// The entry's volume and bounds as its placement now has them.
    void refreshShape(Entry& e);
    [[nodiscard]] bool bodyStartedOrStopped() const;
    [[nodiscard]] bool carried(const SceneObject& object) const;
    [[nodiscard]] bool movingEntriesRegrouped();
    [[nodiscard]] bool fixedEntryMoved();
    [[nodiscard]] bool fixedPlacementChanged() const;
    void buildLayout();
    void layOutBodies();
    void moveBodies(float seconds);
    /// The sum of the pushes that take the body's solid colliders out of the solids, from its
    /// volumes moved by step; the body is not moved here. Each volume's pairs with fixed
    /// entries are found here too, where it ends up.
    [[nodiscard]] glm::vec3 pushOutOfSolids(Body& body, const BodyLayout& laid, glm::vec3 step);
    [[nodiscard]] glm::vec3 pushCarriedOutOfSolids(Body& body, const BodyLayout& laid);
    void pushOutOfCandidates(Body& body, std::size_t own, std::span<const std::size_t> near, glm::vec3 low,
                             glm::vec3 high, Shape& shape, glm::vec3& pushed);
    void noteRest(const Body& body, BodyLayout& laid, float seconds, glm::vec3 offset, std::size_t firstPush);
    [[nodiscard]] bool stillResting(const Body& body, const BodyLayout& laid, float seconds) const;
    void keepResting(BodyLayout& laid);
    [[nodiscard]] bool carriedByAnotherBody(const Body& body) const;
    /// Pushes the shape of the body's own entry out of the solid, when they overlap.
    bool pushOutOf(Body& body, std::size_t own, std::size_t solid, Shape& shape, glm::vec3& pushed);
    /// The fixed entries, in entry order, that may meet the box, which reaches from the entry's
    /// centre three times its extent each way; found again only when that box leaves the one
    /// they were found for.
    [[nodiscard]] std::span<const std::size_t> nearFixed(Entry& entry, const glm::vec3& low,
                                                         const glm::vec3& high);
    // Out of line, so that the usual call, which finds the list still good, stays a few compares.
    [[gnu::noinline]] void gatherNear(Entry& entry, glm::vec3 low, glm::vec3 high);
    /// Drops the ranges of near_ that no entry uses any more, once they outweigh those in use.
    void compactNear();
    void setWideApart(std::vector<std::size_t>& order, std::vector<std::size_t>& wide);
    [[nodiscard]] bool lowerX(std::size_t a, std::size_t b) const;
    void sortByLowX(std::vector<std::size_t>& order) const;
    void sortMoving(bool nearlySorted);
    [[nodiscard]] float widest(const std::vector<std::size_t>& order) const;
    /// Sweep and prune along X: after sorting by the low end, a collider can only overlap those
    /// that start before it ends. indexOf and lowXOf read the entry at each place of the order.
    template <class IndexOf, class LowXOf>
    void sweepOver(std::size_t size, IndexOf indexOf, LowXOf lowXOf, std::vector<Pair>& pairs) const;
    /// The pairs among the entries of order (sorted by low X) whose volumes overlap.
    void sweep(const std::vector<std::size_t>& order, std::vector<Pair>& pairs) const;
    void sweepMoving(std::vector<Pair>& pairs) const;
    /// Adds the pair when the sweep would have found it: the same test, in the same direction.
    void consider(std::size_t i, std::size_t j, std::vector<Pair>& pairs) const;
    /// What a volume's pushes have left to be asked of the fixed entries near it: the solids
    /// among them before the last push (by its position there, plus one) and the triggers.
    struct Unsettled {
        std::size_t lastPush = 0;
        bool trigger = false;
    };
    void findFixedPairs(std::size_t i, std::span<const std::size_t> near, glm::vec3 low, glm::vec3 high,
                        Unsettled unsettled);
    void searchFixed(std::size_t i);
    void sweepMovingAgainstFixed();
    /// True when the touches are just the last step's: same layout, same pairs.
    [[nodiscard]] bool findTouches(bool sameLayout);
    void compare();
    void compareByPairs();
    /// The reports of a step whose touches all go on: a stay for each trigger among them.
    void goOnTouching();
    void deliver();
    [[nodiscard]] Touch* current(const Touch& touch);
    [[nodiscard]] Touch* liveTouch(const Pending& pending);
    [[nodiscard]] bool wasTouching(const Touch& touch) const;
    [[nodiscard]] bool isTouching(const Touch& touch) const;
    static void sendContact(const Touch& touch);
    static void sendTrigger(Report report, const Touch& touch);

    Engine& engine_;
    std::vector<Collider*> colliders_;
    std::vector<Body*> bodies_;
    std::vector<Touch> touches_;
    /// The entries of each touch, while the layout they were found in holds.
    std::vector<Pair> touchPairs_;
    // The layout, kept from step to step while nothing fixed changes. Entries follow colliders_.
    bool layoutStale_ = true;
    std::vector<Entry> entries_;
    /// The moving entries that no body carries: all a ray past bodies looks at among the moving.
    std::vector<std::size_t> uncarried_;
    std::vector<const SceneObject*> movingObjects_;
    std::vector<BodyLayout> bodyLayout_;
    std::uint32_t regroupsSeen_ = 0;
    /// The entries that are not fixed (carried by a body or moved otherwise), in entry order.
    std::vector<std::size_t> moving_;
    /// The fixed entries by low X, and those far wider than the rest apart.
    std::vector<std::size_t> fixed_;
    std::vector<std::size_t> wideFixed_;
    float widestFixed_ = 0.f;
    /// The fixed entries' placements and their change counts, for a quick look at whether any
    /// of them has moved.
    std::vector<std::pair<const Transform*, std::uint32_t>> fixedPlacements_;
    /// Solids moved by something other than a body, in entry order.
    std::vector<std::size_t> movingSolids_;
    /// The solid colliders that move with a body, by their object, sorted.
    std::vector<std::pair<const SceneObject*, std::size_t>> carriedSolids_;
    /// The overlapping pairs among the fixed entries, sorted.
    std::vector<Pair> fixedPairs_;
    /// The moving entries by low X, kept for the next step's sort, each with its low X.
    struct ByLowX {
        float lowX;
        std::size_t index;
    };
    std::vector<ByLowX> order_;
    /// The ranges of fixed entries near each moving one (see Entry), and the size of those in use.
    std::vector<std::size_t> near_;
    std::size_t nearInUse_ = 0;
    /// The last step's pairs that involve a moving entry, sorted: with the same layout, the
    /// same pairs again mean the same touches.
    std::vector<Pair> lastPairs_;
    // Kept between steps for their capacity only.
    std::vector<std::size_t> candidates_;
    std::vector<float> widths_;
    std::vector<Pair> pairs_;
    std::vector<Pair> allPairs_;
    /// This step's push-outs, as pairs of entries: a body pushed out of a solid touched it,
    /// though the two no longer overlap once it has been moved apart.
    std::vector<Pair> pushed_;
    /// The moving entries' pairs with fixed ones, this step's and the last.
    std::vector<Pair> movingFixedPairs_;
    std::vector<Pair> lastMovingFixedPairs_;
    std::vector<Pair> lastPushed_;
    /// The pairs among moving entries, this step's and the last, sorted.
    std::vector<Pair> sweptPairs_;
    std::vector<Pair> lastSweptPairs_;
    std::vector<Touch> found_;
    std::vector<Pending> reports_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace sky
