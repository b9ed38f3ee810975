// Focus: the maker choice in the Qt window: Alt+B and the keys choose a maker in the panel,
// the list then names each file in the archive, 执行 packs the maker's archive and leaves
// the folder's files as they were, the choice comes back at the next start, and the
// designed row brings the designed panel and Execute back.
#include <QApplication>
#include <QTest>

#include "app/ZOR_form.h"
#include "app/testing/WindowFixture.h"
#include "core/Settings.h"
#include "core/testing/ArchiveEntries.h"
#include "core/testing/BoardFixtures.h"
#include "platform/FileSystem.h"

namespace {

std::string S(const QString& text) { return text.toUtf8().toStdString(); }

std::vector<std::string> RowsOf(const QTreeWidget* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = list->topLevelItem(i);
    std::string row;
    for (int c = 0; c < list->columnCount(); ++c) row += (c ? " | " : "") + S(item->text(c));
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> ChecksOf(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(S(list->item(i)->text()));
  return lines;
}

}  // namespace

TEST_F(WindowTest, ChoosingAMakerShowsTheArchiveNamesAndExecutePacksForIt) {
  const std::string board = core::testing::WriteAmpBoard(dir);
  const auto before = core::testing::Snapshot(board);
  auto w = OpenWindow();
  w->SetClock([] { return core::testing::kMinute; });
  w->edtPath->SetPath(QString::fromStdString(board));
  w->edtPerson->setText(QString::fromUtf8("张三"));
  w->chkGTL->setChecked(true);
  w->chkZIP->setChecked(true);
  TLayerPanel* panel = w->OpenLayerPanel();
  QComboBox* choices = panel->MakerRow()->Choices();
  EXPECT_EQ(S(choices->currentText()), "按设计：裸代码，原地改名");
  EXPECT_EQ(panel->Layers()->topLevelItemCount(), 13);  // the designed rows

  // Alt+B takes the drop-down from the switch; Down moves through the makers to JLCPCB.
  // The panel is the active window, as after F2 (the offscreen platform does not say so).
  QApplication::setActiveWindow(panel);
  panel->RecognitionBox()->setFocus();
  QTest::keyClick(panel->focusWidget(), Qt::Key_B, Qt::AltModifier);
  ASSERT_EQ(panel->focusWidget(), choices);
  while (S(choices->currentText()) != "JLCPCB（嘉立创）") {
    const int was = choices->currentIndex();
    QTest::keyClick(choices, Qt::Key_Down);
    ASSERT_NE(choices->currentIndex(), was) << "JLCPCB is not in the list";
  }
  EXPECT_EQ(S(panel->Layers()->headerItem()->text(2)), "压缩包内名称");
  EXPECT_EQ(RowsOf(panel->Layers()),
            (std::vector<std::string>{"amp-report.txt | 未知 | （不放入压缩包）",
                                      "amp.GBL | 底层铜箔 | amp.GBL", "amp.GTL | 顶层铜箔 | amp.GTL",
                                      "amp.GTO | 未知 | （不放入压缩包）", "amp.TXT | 钻孔 | amp.DRL",
                                      "README.txt | 未知 | （不放入压缩包）"}));
  EXPECT_EQ(ChecksOf(panel->Warnings()),
            (std::vector<std::string>{"嘉立创要求外形层：缺少 GKO", "压缩文件名：amp-JLCPCB-2024-01-02.zip"}));

  w->edtGenerateClick();
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "嘉立创要求外形层：缺少 GKO\r\n压缩文件名：amp-JLCPCB-2024-01-02.zip\r\n");
  EXPECT_EQ(core::testing::ArchiveEntryNames(board + "amp-JLCPCB-2024-01-02.zip"),
            (std::vector<std::string>{"amp.GBL", "amp.GTL", "amp.DRL"}));
  auto after = core::testing::Snapshot(board);
  after.erase("amp-JLCPCB-2024-01-02.zip");
  EXPECT_EQ(after, before);
  CloseWindow(w);
  EXPECT_EQ(LoadSettingsFile(dir / "tavelo.ini")->maker, "jlcpcb");

  // At the next start the choice is there; the designed row brings back the designed
  // panel, and 执行 renames in place as designed.
  w = OpenWindow();
  w->SetClock([] { return core::testing::kMinute; });
  panel = w->OpenLayerPanel();
  EXPECT_EQ(S(panel->MakerRow()->Choices()->currentText()), "JLCPCB（嘉立创）");
  panel->MakerRow()->Choices()->setCurrentIndex(0);
  EXPECT_EQ(panel->Layers()->topLevelItemCount(), 13);
  EXPECT_EQ(S(panel->Layers()->headerItem()->text(2)), "文件");
  w->edtGenerateClick();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "压缩文件名：张三-2024-01-02-1507.zip\r\n");
  EXPECT_TRUE(platform::FileExists(board + "GTL"));
  EXPECT_FALSE(platform::FileExists(board + "amp.GTL"));
  CloseWindow(w);
  EXPECT_EQ(LoadSettingsFile(dir / "tavelo.ini")->maker, "");
}

TEST_F(WindowTest, AMakerWhoseProfileIsGoneStopsExecuteInsteadOfRenamingInPlace) {
  const std::string board = core::testing::WriteAmpBoard(dir);
  const auto before = core::testing::Snapshot(board);
  TSettings s;
  s.layers[3] = true;  // GTL
  s.zip = true;
  s.path = board;
  s.maker = "gone";  // a user's profile, deleted since
  SaveSettingsFile(dir / "tavelo.ini", s);
  auto w = OpenWindow();
  TLayerPanel* panel = w->OpenLayerPanel();
  EXPECT_EQ(ChecksOf(panel->Warnings()),
            std::vector<std::string>{"找不到板厂：gone（配置文件已删除或不可读），请重新选择板厂"});
  w->edtGenerateClick();
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("找不到板厂：gone"), std::string::npos) << errors[0];
  EXPECT_EQ(core::testing::Snapshot(board), before);  // nothing renamed, no archive
}
