/*
 * Builds a small popup from a grid, a button with an image and a label, and an input field, copies
 * it with Instantiate, and compares the copy with what was set on the template. Plain fields must
 * come over by value, the sprite must still use the same texture, and a reference between two
 * parts of the template must point to the matching part of the copy. No frame is stepped, so the
 * values are compared as the copy left them.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

// Screens and popups are copies of templates: a copy must carry every UI field and keep its layout.
TEST_F(UITest, CopiesKeepLayoutFieldsAndInnerReferences) {
    RectTransform* panel = Rect("Popup", root, {0, 1}, {0, 1}, {150, -100}, {300, 200});
    panel->gameObject()->AddComponent<GridLayoutGroup>()->SetCellSize({120, 30});
    RectTransform* b = Rect("Ok", panel, {1, 0}, {1, 0}, {-60, 30}, {100, 40});
    auto* image = b->gameObject()->AddComponent<Image>();
    image->SetColor(Color::red());
    // Four by four pixels of four bytes each make the 64 bytes.
    image->SetSprite(Sprite::Create(4, 4, std::vector<uint8_t>(64, 200), "Generated/OkBackground"));
    auto* button = b->gameObject()->AddComponent<Button>();
    RectTransform* label = Rect("Label", b, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("<b>OK</b>");
    text->SetResizeTextForBestFit(true);
    button->SetTargetGraphic(image);
    RectTransform* f = Rect("Field", panel, {0, 0}, {1, 0}, {0, 20}, {0, 40});
    f->gameObject()->AddComponent<InputField>()->SetContentType(InputField::ContentType::IntegerNumber);
    // Moved through its Transform just before the copy, as a tween would leave it.
    b->transform()->SetPosition({250, 420, 0});

    // The copy goes under the same parent as the template, so equal local placement also means
    // equal screen positions.
    GameObject* copy = Instantiate(panel->gameObject(), root->transform());
    ASSERT_NE(copy, nullptr);
    auto* cb = copy->transform()->Find("Ok")->gameObject();
    auto* crt = cb->GetComponent<RectTransform>();
    // The size is the button's own 100 by 40 and not the 120 by 30 cell of the grid it sits in.
    EXPECT_EQ(crt->sizeDelta(), Vector2(100, 40));
    // The anchored position alone would put the button at (240, 430). Finding it at (250, 420)
    // shows that the late move through the Transform was carried over too.
    EXPECT_EQ(Vector2(crt->transform()->position()), Vector2(250, 420));
    EXPECT_EQ(cb->GetComponent<Image>()->color(), Color::red());
    ASSERT_NE(cb->GetComponent<Image>()->sprite(), nullptr);
    EXPECT_EQ(cb->GetComponent<Image>()->sprite()->texture(), image->sprite()->texture());
    // The target graphic was set to the template's image. The copied button must tint the copied
    // image, or pressing it would recolour the template.
    EXPECT_EQ(cb->GetComponent<Button>()->targetGraphic(), cb->GetComponent<Image>());
    auto* ct = copy->transform()->Find("Ok/Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(ct->text(), "<b>OK</b>");
    EXPECT_TRUE(ct->resizeTextForBestFit());
    EXPECT_EQ(copy->GetComponent<GridLayoutGroup>()->cellSize(), Vector2(120, 30));
    EXPECT_EQ(copy->transform()->Find("Field")->gameObject()->GetComponent<InputField>()->contentType(),
              InputField::ContentType::IntegerNumber);
}
