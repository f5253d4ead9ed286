/*
 * Checks how material JSON files become Material objects and how mesh shapes are looked up by
 * name. The fixture writes files into a temporary folder, and Resources rooted there loads them by
 * path without the extension. One test covers good files and defaults, another the messages for
 * bad ones. The shape test needs no files and asks MeshRenderer directly.
 */
#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataError.h"
#include "platform/image/PictureCodec.h"
#include "platform/image/PictureLoader.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace sky {
namespace {

class MaterialTest : public ::testing::Test {
  protected:
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded on the next line. Folders come first because std::ofstream does not create
    // them.
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.path() / path).parent_path());
        std::ofstream(dir.path() / path) << text;
    }

    fixtures::TempDirectory dir;
    ComponentRegistry registry;
    // Declared last because members are built in declaration order and this one takes both dir and
    // registry.
    Resources resources{dir.path(), registry};
};

TEST_F(MaterialTest, AMaterialReadsItsColourPictureAndLookAndIsSharedByPath) {
    // One pixel with four different bytes, so a swapped or lost channel would show in the
    // comparison below.
    const auto png = encodePng(Picture{"", 1, 1, {1, 2, 3, 4}});
    ASSERT_TRUE(png);
    std::filesystem::create_directories(dir.path() / "Pictures");
    std::ofstream(dir.path() / "Pictures/Skin.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    write("Materials/Hero.json", R"({"color": [0.2, 0.4, 1, 1], "picture": "Pictures/Skin", "lit": false,
                                     "wireframe": true})");
    const auto hero = resources.get<Material>("Materials/Hero");
    EXPECT_EQ(hero->color, glm::vec4(0.2f, 0.4f, 1.f, 1.f));
    ASSERT_TRUE(hero->picture);
    EXPECT_EQ(hero->picture->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(hero->lit);
    EXPECT_TRUE(hero->wireframe);
    // A second get of the same path must give the same material, not an equal copy.
    EXPECT_EQ(resources.get<Material>("Materials/Hero"), hero);

    write("Materials/Ground.json", R"({"background": true})");
    EXPECT_TRUE(resources.get<Material>("Materials/Ground")->background);
    write("Materials/Plain.json", "{}");
    const auto plain = resources.get<Material>("Materials/Plain");
    // An empty object is valid: it gives white, lit, and no picture, wireframe or background.
    EXPECT_EQ(plain->color, glm::vec4(1.f));
    EXPECT_TRUE(plain->lit);
    EXPECT_FALSE(plain->wireframe || plain->picture || plain->background);
}

TEST_F(MaterialTest, AMalformedMaterialIsRefusedWithWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"colour": [1, 1, 1, 1]})", "unknown key 'colour'"},
        {R"({"color": [1, 1, 1]})", "color: expected [r, g, b, a]"},
        {R"({"color": [1, "1", 1, 1]})", "color: expected [r, g, b, a] of numbers"},
        {R"({"lit": 1})", "lit: expected true or false"},
        {R"({"picture": 3})", "picture: expected a picture's path"},
        {R"([1, 2])", "expected an object"},
    };
    int n = 0;
    for (const auto& [text, message] : cases) {
        // A fresh path for each text, Bad1 to Bad6, so no case can be answered by a material asked
        // for earlier.
        const std::string path = "Materials/Bad" + std::to_string(++n);
        write(path + ".json", text);
        try {
            (void)resources.get<Material>(path);
            // Reached when the load did not throw. ADD_FAILURE does not leave the loop, so the
            // remaining texts are still tried.
            ADD_FAILURE() << text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(resources.tryGet<Material>("Materials/Missing"), nullptr);
}

TEST(MeshShapeNames, EveryShapeHasItsNameAndABoundThatHoldsIt) {
    const std::pair<const char*, MeshShape> shapes[] = {
        {"Box", MeshShape::Box},         {"Plane", MeshShape::Plane},       {"Sphere", MeshShape::Sphere},
        {"Capsule", MeshShape::Capsule}, {"Cylinder", MeshShape::Cylinder}, {"Cone", MeshShape::Cone},
        {"Wedge", MeshShape::Wedge}};
    for (const auto& [name, shape] : shapes)
        EXPECT_EQ(MeshRenderer::shapeNamed(name), shape) << name;
    // Names are case-sensitive, and an unknown one gives an empty optional instead of a default
    // shape.
    EXPECT_EQ(MeshRenderer::shapeNamed("box"), std::nullopt);
    EXPECT_FLOAT_EQ(MeshRenderer::boundingRadius(MeshShape::Sphere), 0.5f);
    // The capsule's ends are a unit from its middle, half a unit out.
    EXPECT_GE(MeshRenderer::boundingRadius(MeshShape::Capsule), std::hypot(1.f, 0.5f) - 1e-6f);
}

} // namespace
} // namespace sky
