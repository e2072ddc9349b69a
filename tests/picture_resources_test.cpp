/*
 * Registers made-up picture names and sizes in a Resources object, then looks them up by folder
 * and by full name, and separately turns decoded file data into a sprite. A picture registered by
 * name has a size but no pixels, while one made from file data carries its bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/resources.h"

namespace pawnrise {
namespace {

std::vector<std::string> names(const std::vector<Sprite>& sprites) {
  std::vector<std::string> out;
  for (const Sprite& s : sprites) out.push_back(s.name);
  return out;
}

TEST(PictureResources, AFolderGivesOnlyItsOwnPicturesByResourceName) {
  Resources r;
  r.add_picture("AVATAR/7/face2", 256, 256);
  r.add_picture("AVATAR/7/face1", 256, 256);
  r.add_picture("AVATAR/7/extra/hat", 64, 64);  // a subfolder's picture is not the folder's
  r.add_picture("AVATAR/70/face1", 256, 256);   // nor is a folder whose name merely starts alike
  r.add_picture("AVATAR/7", 10, 10);            // nor a picture named like the folder
  r.add_picture("Pic/17", 128, 96);

  // The result is ordered by name, not by insertion, since face2 went in first; the closing slash
  // makes no difference.
  EXPECT_EQ(names(r.folder("AVATAR/7/")), (std::vector<std::string>{"face1", "face2"}));
  EXPECT_EQ(names(r.folder("AVATAR/7")), (std::vector<std::string>{"face1", "face2"}));
  EXPECT_TRUE(r.folder("AVATAR/8/").empty());

  auto pic = r.picture("Pic/17");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->name, "17");
  EXPECT_EQ(pic->width, 128);
  EXPECT_EQ(pic->height, 96);
  EXPECT_FALSE(pic->pixels);
  EXPECT_FALSE(r.picture("Pic/18"));
  EXPECT_EQ(r.picture_names().size(), 6u);

  // Nothing follows the last slash to serve as the picture's own name, so the call throws.
  EXPECT_THROW(r.add_picture("AVATAR/9/", 1, 1), EngineError);
}

TEST(PictureResources, APictureFromAFileCarriesItsPixels) {
  Sprite s = Resources::from_file_picture("profile", Picture{2, 1, {1, 2, 3, 4, 5, 6, 7, 8}});
  EXPECT_EQ(s.name, "profile");
  EXPECT_EQ(s.width, 2);
  EXPECT_EQ(s.height, 1);
  ASSERT_TRUE(s.pixels);
  EXPECT_EQ(s.pixels->rgba[7], 8);
}

}  // namespace
}  // namespace pawnrise
