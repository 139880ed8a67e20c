/*
 * Checks transform arithmetic, hierarchy editing and moves between scenes. A point passes from
 * local to world by scale, then rotation, then translation, through each parent in turn, and the
 * expected values here are worked out by hand from that order. Angles are in degrees, and a
 * positive yaw turns +Z towards +X. Setters for world values have to solve back through the
 * parent, which is why some comparisons use a wider tolerance.
 */
#include "CoreTestSupport.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Transform.h"

#include <gtest/gtest.h>

using namespace Runtime;

namespace
{
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares by angle because q and -q describe the same rotation, so a check of the four components
// could fail on equal poses.
void ExpectSameRotation(Quaternion actual, Quaternion expected)
{
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f);
}

class TransformTest : public ::testing::Test, public CoreTest
{
protected:
    // Parents with false, so the new object keeps its local values and sits at its parent's pose.
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        Transform& t = scene.CreateGameObject(name).GetTransform();
        if (parent)
            t.SetParent(parent, false);
        return t;
    }
};
} // namespace

TEST_F(TransformTest, WorldPoseComposesDownTheHierarchy)
{
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0)); // local +Z points to world +X
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Traced: (0, 0, 1) scaled by 2 is (0, 0, 2), turned 90 degrees is (2, 0, 0), and with the
    // parent's position added is (12, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length; TransformVector below also applies the
    // scale, hence (2, 0, 0), but neither adds the position.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(child.LocalToWorldMatrix().MultiplyPoint3x4(Vector3::Zero()), child.Position());

    // The cache follows a change above.
    parent.SetPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});
    child.SetPosition({0, 5, 4}); // world +Z is the parent's local -X, at scale 2
    ExpectNear(child.LocalPosition(), {-2, 0, 0}, 1e-3f);
    ExpectNear(child.Position(), {0, 5, 4}, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues)
{
    Transform& parent = Make("parent");
    parent.SetPositionAndRotation({0, 0, 10}, Quaternion::Euler(0, 180, 0));
    parent.SetLocalScale({1, 2, 1});

    Transform& stays = Make("stays");
    stays.SetPosition({1, 1, 1});
    stays.SetRotation(Quaternion::Euler(0, 30, 0));
    stays.SetParent(&parent, true);
    ExpectNear(stays.Position(), {1, 1, 1});
    ExpectSameRotation(stays.Rotation(), Quaternion::Euler(0, 30, 0));
    // To keep a world scale of 1 under a parent scaled by 2 in Y, the local Y scale has to become
    // 0.5. Both rotations are about Y, so the uneven scale causes no shear.
    ExpectNear(stays.LossyScale(), {1, 1, 1});

    Transform& local = Make("local");
    local.SetLocalPosition({1, 1, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {1, 1, 1});
    // Traced: (1, 1, 1) scaled is (1, 2, 1), turned 180 degrees is (-1, 2, -1), and moved by 10 in
    // Z is (-1, 2, 9).
    ExpectNear(local.Position(), {-1, 2, 9});

    // Without the second argument the world pose is kept, so the position stays the same after
    // leaving the parent.
    local.SetParent(nullptr);
    ExpectNear(local.Position(), {-1, 2, 9});
    EXPECT_EQ(local.Parent(), nullptr);
    EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST_F(TransformTest, RefusesCyclesAndKeepsSiblingOrder)
{
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &root);
    Transform& c = Make("c", &root);
    Transform& deep = Make("deep", &a);

    ScopedLogCapture capture;
    // The chain is root, a, deep, so this would close a loop. The call logs an error and leaves
    // the hierarchy as it was.
    root.SetParent(&deep);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "under itself"));

    EXPECT_EQ(b.SiblingIndex(), 1);
    c.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &c);
    EXPECT_EQ(&root.GetChild(1), &a);
    // An index past the end is clamped to the last place: the order c, a, b becomes c, b, a.
    a.SetSiblingIndex(99);
    EXPECT_EQ(&root.GetChild(2), &a);
    // Find follows a path from direct children and does not search deeper levels, so "deep" alone
    // finds nothing.
    EXPECT_EQ(root.Find("a/deep"), &deep);
    EXPECT_EQ(root.Find("deep"), nullptr);
    EXPECT_EQ(&deep.Root(), &root);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(deep));
    EXPECT_EQ(GameObject::Find("root/a/deep"), &deep.GetGameObject());
}

TEST_F(TransformTest, RotateTranslateLookAtAndEuler)
{
    Transform& t = Make("t");
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 2}); // along its own forward: world +X
    ExpectNear(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.Position(), {2, 0, 2});
    t.Rotate({0, 90, 0});
    ExpectNear(t.EulerAngles(), {0, 180, 0}, 1e-2f);
    t.LookAt(Vector3{2, 0, 10});
    ExpectNear(t.Forward(), {0, 0, 1});
    // A quarter turn about the world Y axis maps (x, z) to (z, -x), so (2, 2) becomes (2, -2).
    t.RotateAround(Vector3::Zero(), Vector3::Up(), 90);
    ExpectNear(t.Position(), {2, 0, -2});
}

TEST_F(TransformTest, ParentingAcrossScenesMovesTheChild)
{
    Scene& other = SceneManager::CreateScene("Other");
    Transform& parent = other.CreateGameObject("parent").GetTransform();
    Transform& child = Make("child");
    Make("grandchild", &child);
    child.SetParent(&parent);
    EXPECT_EQ(&child.GetGameObject().GetScene(), &other);
    EXPECT_EQ(&child.GetChild(0).GetGameObject().GetScene(), &other);
    // The grandchild moved along with its parent, which leaves the old scene empty. Only the new
    // parent is a root in the other scene.
    EXPECT_EQ(scene.GameObjectCount(), 0u);
    EXPECT_EQ(other.GameObjectCount(), 3u);
    EXPECT_EQ(other.RootCount(), 1u);
}
