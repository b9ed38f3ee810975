// Focus: the maker choice the windows offer: the list (shipped and the user's profiles, a
// bad one as a check line), the choice kept beside the "Option" block, the panel's rows and
// checks for a chosen maker, and 执行 dispatched to the maker's run or the designed one.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/LayerPreview.h"
#include "core/MakerChoice.h"
#include "core/MakerChoiceRun.h"
#include "core/MakerPreview.h"
#include "core/MakerReportLines.h"
#include "core/MakerSelection.h"
#include "core/Settings.h"
#include "core/SettingsRequest.h"
#include "core/testing/BoardFixtures.h"
#include "kztools/kzStrTools.h"
#include "makers/ShippedProfiles.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDir.h"
#include "zip/ZipReader.h"

namespace {

using core::testing::kMinute;
using core::testing::Snapshot;

std::string ShippedText(const std::string& fileName) {
  for (const makers::ShippedProfile& p : makers::ShippedProfiles())
    if (p.fileName == fileName) return std::string(p.text);
  ADD_FAILURE() << "no shipped " << fileName;
  return {};
}

TExecuteRequest RequestFor(const std::string& folder) {
  TExecuteRequest request;
  request.folder = folder;
  request.contact = core::testing::ZhangSan();
  request.clock = [] { return kMinute; };
  return request;
}

std::vector<std::string> Captions(const TMakerChoices& choices) {
  std::vector<std::string> captions;
  for (const TMakerChoice& c : choices.Choices()) captions.push_back(c.caption);
  return captions;
}

TEST(MakerChoice, TheDesignedRunComesFirstThenEveryMakerWithTheUsersProfilesOverTheShipped) {
  platform::testing::TempDir dir;
  const std::string settings = dir / "tavelo.ini";
  const TMakerChoices shipped = LoadMakerChoices(settings);  // no "makers" folder yet
  EXPECT_EQ(Captions(shipped), (std::vector<std::string>{"按设计：裸代码，原地改名", "Aisler", "Elecrow", "Eurocircuits",
                                                         "JLCPCB（嘉立创）", "OSH Park", "PCBWay", "Seeed Fusion"}));
  EXPECT_TRUE(shipped.Checks().empty());
  EXPECT_EQ(shipped.IdAt(0), "");

  std::string jlc = ShippedText("jlcpcb.profile");
  jlc.replace(jlc.find("maker = JLCPCB"), 14, "maker = JLC-mine");
  dir.Write("makers/jlcpcb.profile", jlc);
  std::string acme = ShippedText("elecrow.profile");
  acme.replace(acme.find("maker = Elecrow"), 15, "maker = Acme");
  acme.replace(acme.find("title = Elecrow"), 15, "title = Acme");
  dir.Write("makers/acme.profile", acme);
  dir.Write("makers/broken.profile", "maker = Broken\n\n[names]\ntop-copper = {board}.GTL\nbogus = 1\n");
  const TMakerChoices mine = LoadMakerChoices(settings);
  EXPECT_EQ(Captions(mine), (std::vector<std::string>{"按设计：裸代码，原地改名", "Acme", "Aisler", "Elecrow",
                                                      "Eurocircuits", "JLC-mine（嘉立创）", "OSH Park", "PCBWay",
                                                      "Seeed Fusion"}));
  ASSERT_EQ(mine.Checks().size(), 1u);
  EXPECT_EQ(mine.Checks()[0], dir / "makers/broken.profile" + ":5: 未知的图层：bogus");
  EXPECT_EQ(mine.Find("JLC-mine"), mine.Find("jlcpcb"));
  EXPECT_EQ(mine.Find("jlcpcb")->maker, "JLC-mine");

  // The panel says the bad profile after the chosen maker's checks; the designed choice
  // has no maker preview at all.
  const std::string board = core::testing::WriteAmpBoard(dir);
  const std::optional<TMakerPreview> preview = PreviewForChoice(mine, "acme", RequestFor(board));
  ASSERT_TRUE(preview);
  ASSERT_FALSE(preview->checks.empty());
  EXPECT_EQ(preview->checks.back(), mine.Checks()[0]);
  EXPECT_FALSE(PreviewForChoice(mine, "", RequestFor(board)));
  EXPECT_FALSE(PreviewForChoice(mine, std::nullopt, RequestFor(board)));
}

TEST(MakerChoice, ARememberedChoiceFindsItsRowAndAnUnknownOneFallsBackToTheDesignedRun) {
  const TMakerChoices choices = LoadMakerChoices("");
  const struct {
    std::optional<std::string> remembered;
    std::string caption;
    bool designed;
  } cases[] = {
      {std::nullopt, "按设计：裸代码，原地改名", true},
      {"", "按设计：裸代码，原地改名", true},
      {"jlcpcb", "JLCPCB（嘉立创）", false},
      {"oshpark", "OSH Park", false},
      {"gone", "按设计：裸代码，原地改名", true},  // its profile was deleted
      {"JLCPCB", "按设计：裸代码，原地改名", true},  // ids are kept as written, lower case
  };
  for (const auto& c : cases) {
    const std::size_t row = choices.IndexOf(c.remembered);
    EXPECT_EQ(choices.Choices().at(row).caption, c.caption) << c.remembered.value_or("<none>");
    EXPECT_EQ(choices.Chosen(c.remembered) == nullptr, c.designed) << c.remembered.value_or("<none>");
    if (!c.designed) {
      EXPECT_EQ(choices.IdAt(row), *c.remembered);
    }
  }

  // 执行 runs the designed Execute only for the designed choice: a remembered maker whose
  // profile is gone stops the run, and the panel says why, instead of renaming in place.
  EXPECT_EQ(choices.ToRun(std::nullopt), nullptr);
  EXPECT_EQ(choices.ToRun(""), nullptr);
  EXPECT_EQ(choices.ToRun("oshpark"), choices.Find("oshpark"));
  try {
    choices.ToRun("gone");
    ADD_FAILURE() << "a gone maker ran";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "找不到板厂：gone（配置文件已删除或不可读），请重新选择板厂");
  }
  const std::optional<TMakerPreview> gone = PreviewForChoice(choices, "gone", RequestFor("."));
  ASSERT_TRUE(gone);
  EXPECT_TRUE(gone->rows.empty());
  EXPECT_EQ(gone->checks, std::vector<std::string>{MissingMakerMessage("gone")});
}

TEST(MakerChoice, TheChoiceIsKeptBesideTheOptionBlockOnlyOnceMade) {
  InitUpperTable();
  platform::testing::TempDir dir;
  TSettings s;
  s.name = "张三";
  s.layers[3] = true;
  SaveSettingsFile(dir / "t.ini", s);
  const std::string designed = platform::ReadWholeFile(dir / "t.ini");
  EXPECT_EQ(designed.find("Tavelo"), std::string::npos);
  EXPECT_EQ(LoadSettingsFile(dir / "t.ini")->maker, std::nullopt);

  s.recognise = true;
  for (const std::string& maker : {std::string("jlcpcb"), std::string()}) {
    s.maker = maker;
    SaveSettingsFile(dir / "t.ini", s);
    EXPECT_EQ(platform::ReadWholeFile(dir / "t.ini"), designed + "\r\nTavelo:[%RootKey%]\r\n[%\r\n  Recognise:TRUE\r\n"
                                                                  "  Maker:\"" + maker + "\"\r\n%]\r\n");
    const std::optional<TSettings> back = LoadSettingsFile(dir / "t.ini");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->maker, maker);
    EXPECT_EQ(back->layers, s.layers);
    EXPECT_EQ(back->name, "张三");
  }
}

// The window's selection: the designed run until a maker is chosen (no preview, nothing to
// pack for), the chosen maker's profile and rows, and a maker whose profile is gone refused.
TEST(MakerChoice, TheWindowsSelectionGivesTheProfileToPackForAndItsPreview) {
  platform::testing::TempDir dir;
  const std::string board = core::testing::WriteAmpBoard(dir);
  TMakerSelection selection;
  selection.SetSettingsFile(dir / "tavelo.ini");
  EXPECT_EQ(selection.ToRun(), nullptr);
  const TLayerPreview designed = PreviewLayers(RequestFor(board));
  EXPECT_FALSE(selection.Preview(&designed, RequestFor(board)).has_value());
  EXPECT_FALSE(selection.Remembered().has_value());

  const std::size_t jlc = selection.Choices().IndexOf(std::string("jlcpcb"));
  ASSERT_NE(jlc, 0u);
  selection.Choose(jlc);
  EXPECT_EQ(selection.Remembered(), std::optional<std::string>("jlcpcb"));
  EXPECT_EQ(selection.Index(), jlc);
  ASSERT_NE(selection.ToRun(), nullptr);
  EXPECT_EQ(selection.ToRun()->id, "jlcpcb");
  EXPECT_FALSE(selection.Preview(nullptr, RequestFor(board)).has_value());  // no folder chosen
  const std::optional<TMakerPreview> shown = selection.Preview(&designed, RequestFor(board));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->checks, PreviewForMaker(*selection.ToRun(), RequestFor(board)).checks);

  selection.Choose(0);
  EXPECT_EQ(selection.Remembered(), std::optional<std::string>(""));
  EXPECT_EQ(selection.ToRun(), nullptr);
  selection.Remember(std::string("gone"));
  EXPECT_THROW(selection.ToRun(), Exception);
  EXPECT_EQ(selection.Index(), 0u);
}

TEST(MakerChoice, ThePreviewNamesEachFileInTheArchiveAndJoinsTheMakersChecks) {
  platform::testing::TempDir dir;
  const std::string board = core::testing::WriteAmpBoard(dir);
  const auto before = Snapshot(board);
  const TMakerChoices choices = LoadMakerChoices("");
  const TMakerPreview jlc = PreviewForMaker(*choices.Find("jlcpcb"), RequestFor(board));
  // Every file is listed: amp.GTO holds a comment only, so its function is not known and no
  // maker takes it; README.txt and the report stay out as well.
  std::vector<std::string> rows;
  for (const TMakerFileRow& r : jlc.rows) rows.push_back(r.file + " | " + r.function + " | " + r.archiveName);
  EXPECT_EQ(rows, (std::vector<std::string>{"amp-report.txt | 未知 | （不放入压缩包）",
                                            "amp.GBL | 底层铜箔 | amp.GBL", "amp.GTL | 顶层铜箔 | amp.GTL",
                                            "amp.GTO | 未知 | （不放入压缩包）", "amp.TXT | 钻孔 | amp.DRL",
                                      "README.txt | 未知 | （不放入压缩包）"}));
  EXPECT_EQ(jlc.checks, (std::vector<std::string>{"嘉立创要求外形层：缺少 GKO", "压缩文件名：amp-JLCPCB-2024-01-02.zip"}));
  EXPECT_EQ(Snapshot(board), before);  // the preview writes nothing

  // What would stop the run is the one check line, and no row is shown.
  const TMakerPreview missing = PreviewForMaker(*choices.Find("jlcpcb"), RequestFor(dir / "nowhere"));
  EXPECT_TRUE(missing.rows.empty());
  EXPECT_EQ(missing.checks, std::vector<std::string>{"文件夹不存在：" + dir / "nowhere"});
  dir.Write("twins/a.GTL", "G04 top*\n%FSLAX25Y25*%\n");
  dir.Write("twins/a-copy.GTL", "G04 top*\n%FSLAX25Y25*%\n");
  const TMakerPreview twins = PreviewForMaker(*choices.Find("jlcpcb"), RequestFor(dir / "twins"));
  EXPECT_TRUE(twins.rows.empty());
  ASSERT_EQ(twins.checks.size(), 1u);
  EXPECT_NE(twins.checks[0].find("多个文件同名"), std::string::npos) << twins.checks[0];
}

TEST(MakerChoice, ExecuteWithAMakerPacksItsNamesAndLeavesTheFolderAsItWas) {
  platform::testing::TempDir dir;
  const std::string board = core::testing::WriteAmpBoard(dir);
  const auto before = Snapshot(board);
  const TMakerChoices choices = LoadMakerChoices("");
  TExecutor executor;
  TExecuteRequest request = RequestFor(board);
  request.ticked = core::testing::Ticks({"GTL", "GBL"});
  request.pack = true;
  std::vector<int> percents;
  request.progress = [&percents](int percent) { percents.push_back(percent); };

  const std::vector<std::string> lines = RunChosenExecute(executor, choices.Find("oshpark"), request);
  EXPECT_EQ(lines, (std::vector<std::string>{"OSH Park要求外形层：缺少 GKO", "压缩文件名：amp-OSHPark-2024-01-02.zip"}));
  const std::string archive = board + "amp-OSHPark-2024-01-02.zip";
  TZipReader reader;
  reader.SetZipName(archive);
  reader.OpenArchive();
  std::vector<std::string> names;
  for (int i = 0; i < reader.Count(); ++i) names.push_back(reader.Entry(i).FileName());
  EXPECT_EQ(names, (std::vector<std::string>{"amp.GBL", "amp.GTL", "amp.XLN"}));
  auto after = Snapshot(board);
  EXPECT_EQ(after.erase("amp-OSHPark-2024-01-02.zip"), 1u);
  EXPECT_EQ(after, before);  // nothing renamed, no contact sheet
  EXPECT_FALSE(percents.empty());
  EXPECT_EQ(percents.back(), 100);

  // The designed choice runs the designed Execute: the ticked layers renamed in place, the
  // sheet, the archive of the contact's name.
  const std::vector<std::string> designed = RunChosenExecute(executor, choices.Chosen(""), request);
  EXPECT_EQ(designed, std::vector<std::string>{"压缩文件名：张三-2024-01-02-1507.zip"});
  EXPECT_TRUE(platform::FileExists(board + "GTL"));
  EXPECT_TRUE(platform::FileExists(board + "GBL"));
  EXPECT_FALSE(platform::FileExists(board + "amp.GTL"));
  EXPECT_TRUE(platform::FileExists(board + "Contect.txt"));
}

}  // namespace
