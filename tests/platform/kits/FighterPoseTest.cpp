#include "KitTestWorld.h"

#include "platform/anim/Animator.h"
#include "platform/kits/FighterPose.h"
#include "platform/render/Camera.h"

namespace sky {
namespace {

/// A fighter facing +Z with a model of two arms and two legs hanging from its shoulders and hips.
class FighterPoseTest : public test::KitTestWorld {
  protected:
    /// Watched: a main camera 8 units behind the fighter looks at it, from the start.
    explicit FighterPoseTest(bool watched = false) {
        if (watched) {
            eye = &engine.createObject("Main Camera");
            eye->addComponent<Camera>();
            eye->transform().setPosition({0, 1, -8});
        }
        addLimbs(model);
        frames(1);
    }

    void addLimbs(SceneObject& onModel) {
        for (const auto& [name, x, y] : {std::tuple{"LeftArm", -0.35f, 0.1f},
                                         {"RightArm", 0.35f, 0.1f},
                                         {"LeftLeg", -0.15f, -0.55f},
                                         {"RightLeg", 0.15f, -0.55f}}) {
            SceneObject& part = engine.createObject(name, &onModel);
            part.transform().setLocalPosition({x, y, 0});
            part.transform().setLocalScale({0.2f, 0.3f, 0.2f});
        }
    }

    /// Where the lower end of the named limb among the parts is, in the axes of `in`.
    static glm::vec3 lowerEnd(const SceneObject& parts, const SceneObject& in, const char* name) {
        for (const auto& part : parts.children())
            if (part->name() == name)
                return in.transform().inverseTransformPoint(part->transform().transformPoint({0, -1, 0}));
        ADD_FAILURE() << "no limb " << name;
        return {};
    }

    /// Where the lower end of a limb is, in its fighter's own axes.
    glm::vec3 handOrFoot(const char* name, const SceneObject* of = nullptr) const {
        const SceneObject& who = of ? *of : fighter;
        return lowerEnd(*who.children().front(), who, name);
    }

    SceneObject* eye = nullptr;
    SceneObject& fighter = engine.createObject("fighter");
    SceneObject& model = engine.createObject("Model", &fighter);
    Animator& animator = fighter.addComponent<Animator>();
    FighterPose& pose = fighter.addComponent<FighterPose>();
};

TEST_F(FighterPoseTest, BlowsReachForwardAndTheWindUpRaisesTheArms) {
    const glm::vec3 restingHand = handOrFoot("RightArm");
    animator.play("RightPunch");
    frames(7); // half the punch: fully out
    EXPECT_GT(handOrFoot("RightArm").z, restingHand.z + 0.4f) << "the fist goes out in front";
    EXPECT_NEAR(handOrFoot("LeftArm").z, 0.f, 1e-3f) << "the other arm stays";
    frames(20);
    EXPECT_NEAR(glm::distance(handOrFoot("RightArm"), restingHand), 0.f, 1e-3f) << "and comes back";

    animator.play("Kick");
    frames(9);
    EXPECT_GT(handOrFoot("RightLeg").z, 0.4f);
    animator.play("WindUp");
    frames(30);
    EXPECT_GT(handOrFoot("LeftArm").y, 0.4f) << "arms over the head";
    EXPECT_GT(handOrFoot("RightArm").y, 0.4f);
}

TEST_F(FighterPoseTest, WalkingSwingsTheLimbsAndDeathFallsAndFades) {
    animator.setFloat("InputMagnitude", 1.f);
    float widest = 0.f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        widest = std::max(widest, handOrFoot("LeftLeg").z - handOrFoot("RightLeg").z);
    }
    EXPECT_GT(widest, 0.5f) << "a stride";
    animator.setFloat("InputMagnitude", 0.f);
    frames(1);
    EXPECT_NEAR(handOrFoot("LeftLeg").z, 0.f, 1e-3f) << "standing again";

    animator.play("Death");
    frames(30);
    EXPECT_LT(glm::dot(model.transform().up(), glm::vec3(0, 1, 0)), 0.1f) << "lying down";
    EXPECT_LT(model.transform().up().z, 0.f) << "fallen backwards, away from the blow";
    frames(70);
    EXPECT_LT(model.transform().lossyScale().x, 0.2f) << "fading away";
}

TEST_F(FighterPoseTest, TheWalkSwingsPairedLimbsOppositeWaysAndEachArmAgainstItsLeg) {
    // In the model's own axes: the walk's lean turns the model as a whole.
    const auto tip = [&](const char* name) { return lowerEnd(model, model, name); };
    animator.setFloat("InputMagnitude", 0.7f);
    for (int i = 0; i < 20; ++i) {
        frames(1);
        const glm::vec3 leftArm = tip("LeftArm"), rightArm = tip("RightArm");
        const glm::vec3 leftLeg = tip("LeftLeg"), rightLeg = tip("RightLeg");
        EXPECT_NEAR(leftArm.z, -rightArm.z, 1e-5f) << "frame " << i;
        EXPECT_NEAR(leftArm.y, rightArm.y, 1e-5f) << "frame " << i;
        EXPECT_NEAR(leftLeg.z, -rightLeg.z, 1e-5f) << "frame " << i;
        EXPECT_NEAR(leftLeg.y, rightLeg.y, 1e-5f) << "frame " << i;
        EXPECT_LT(leftArm.z * leftLeg.z, 0.f) << "frame " << i;
    }
}

TEST_F(FighterPoseTest, AnEndedBlowHoldsItsPoseUntilTheAnimatorChanges) {
    animator.play("WindUp");
    frames(30); // past the wind-up's rise
    const glm::vec3 raised = handOrFoot("RightArm");
    EXPECT_GT(raised.y, 0.4f);
    frames(30);
    EXPECT_EQ(handOrFoot("RightArm"), raised) << "held, not frozen part way";
    animator.setFloat("InputMagnitude", 1.f);
    frames(4);
    EXPECT_GT(std::abs(handOrFoot("LeftLeg").z), 0.1f) << "the walk swings the legs under the raised arms";
    EXPECT_EQ(handOrFoot("RightArm"), raised);
    animator.setFloat("InputMagnitude", 0.f);
    animator.play("Attack");
    frames(40); // the slam and the way back
    EXPECT_LT(handOrFoot("RightArm").y, raised.y - 0.5f) << "a new state moves the held arms";
    EXPECT_NEAR(handOrFoot("LeftLeg").z, 0.f, 1e-3f) << "standing";
}

class WatchedFighterTest : public FighterPoseTest {
  protected:
    WatchedFighterTest() : FighterPoseTest(true) {}

    void turnCamera(float yawDegrees) {
        eye->transform().setRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    }
};

TEST_F(WatchedFighterTest, OutOfSightTheLimbsWaitAndInViewThePoseIsWhereTimeHasTakenIt) {
    const glm::vec3 restingHand = handOrFoot("RightArm");
    turnCamera(180.f);
    animator.play("RightPunch");
    frames(7);
    EXPECT_NEAR(glm::distance(handOrFoot("RightArm"), restingHand), 0.f, 1e-4f) << "a punch nobody sees";

    animator.play("Kick");
    frames(8);
    turnCamera(0.f);
    frames(1);
    EXPECT_GT(handOrFoot("RightLeg").z, 0.4f) << "seen again mid-kick: the leg is out";

    turnCamera(180.f);
    frames(30);
    turnCamera(0.f);
    frames(1);
    EXPECT_NEAR(handOrFoot("RightLeg").z, 0.f, 1e-3f) << "the kick ended out of sight: standing";
}

/// Turns the main camera toward the fighters when its turn in the frame comes.
class CameraTurner : public Component {
  public:
    SceneObject* eye = nullptr;

  protected:
    void onUpdate() override { eye->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); }
};

// The fighters share what they work out about the camera; a camera that turns between two of
// them is seen turned by the second.
TEST_F(WatchedFighterTest, EachFighterSeesTheCameraAsItIsWhenItsTurnInTheFrameComes) {
    engine.createObject("turner").addComponent<CameraTurner>().eye = eye;
    SceneObject& second = engine.createObject("second");
    second.transform().setPosition({1.f, 0.f, 0.f});
    addLimbs(engine.createObject("Model", &second));
    Animator& secondAnimator = second.addComponent<Animator>();
    second.addComponent<FighterPose>();
    frames(1);
    const glm::vec3 restingHand = handOrFoot("RightArm");
    animator.play("RightPunch");
    secondAnimator.play("RightPunch");
    for (int i = 0; i < 5; ++i) {
        turnCamera(180.f);
        frames(1);
    }
    EXPECT_NEAR(glm::distance(handOrFoot("RightArm"), restingHand), 0.f, 1e-4f) << "posed before the turn";
    EXPECT_GT(handOrFoot("RightArm", &second).z, restingHand.z + 0.3f) << "posed after it";
}

TEST_F(WatchedFighterTest, AFighterPastTheEdgeOfANarrowScreenIsStillPosedForAWideOne) {
    // 50 degrees to the side: beyond a 16:9 screen's edge, but a wide screen and the fighter's
    // reach bring its arms into view.
    turnCamera(50.f);
    animator.play("RightPunch");
    frames(7);
    EXPECT_GT(handOrFoot("RightArm").z, 0.4f);
}

} // namespace
} // namespace sky
