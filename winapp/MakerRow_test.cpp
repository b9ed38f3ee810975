// Focus: the maker choice in the Windows window: Alt+B and the arrow keys choose a maker in
// the panel, the list then names each file in the archive, 执行 packs the maker's archive
// and leaves the folder's files as they were, the choice comes back at the next start, and
// the designed row brings the designed panel and Execute back.
#include "platform/win32/WinApi.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/testing/ArchiveEntries.h"
#include "core/testing/BoardFixtures.h"
#include "platform/FileSystem.h"
#include "winapp/ControlText.h"
#include "winapp/MakerRow.h"
#include "winapp/testing/WindowFixture.h"

namespace winapp {
namespace {

std::vector<std::string> RowsOf(HWND list) {
  std::vector<std::string> rows;
  const int columns = ColumnCount(list);
  for (int row = 0; row < ListView_GetItemCount(list); ++row) {
    std::string line;
    for (int column = 0; column < columns; ++column) {
      wchar_t text[512] = L"";
      ListView_GetItemText(list, row, column, text, 512);
      line += (column ? " | " : "") + platform::win32::Narrow(text);
    }
    rows.push_back(line);
  }
  return rows;
}

std::string Chosen(HWND combo) {
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, at, 0)) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.size() - 1);
  return platform::win32::Narrow(text);
}

// A key through the program's dispatch, to the control that has the focus; alt as Alt+key.
void Press(TfrmZOR& w, WPARAM key, bool alt = false) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_MENU] = alt ? 0x80 : 0;
  SetKeyboardState(keys);
  MSG down{GetFocus(), static_cast<UINT>(alt ? WM_SYSKEYDOWN : WM_KEYDOWN), key, alt ? (1 << 29) : 0, 0, {}};
  DispatchOne(w.Handle(), down, w.Keys());
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);
}

using MakerRowTest = testing::WindowTest;

TEST_F(MakerRowTest, ChoosingAMakerShowsTheArchiveNamesAndExecutePacksForIt) {
  const std::string board = core::testing::WriteAmpBoard(dir);
  const auto before = core::testing::Snapshot(board);
  TfrmZOR& w = Open();
  w.Show(SW_SHOW);
  w.edtPath->SetPath(board);
  SetText(w.edtPerson, "张三");
  SetTicked(w.chkLayers[3], true);  // GTL
  SetTicked(w.chkZIP, true);
  TLayerPanel& panel = w.OpenLayerPanel();
  HWND choices = panel.MakerRow().Choices();
  EXPECT_EQ(Chosen(choices), "按设计：裸代码，原地改名");
  EXPECT_EQ(ListView_GetItemCount(panel.Layers()), 13);  // the designed rows

  // Alt+B takes the drop-down from the switch; Down moves through the makers to JLCPCB.
  SetFocus(panel.RecognitionBox());
  Press(w, 'B', true);
  ASSERT_EQ(GetFocus(), choices);
  while (Chosen(choices) != "JLCPCB（嘉立创）") {
    const std::string was = Chosen(choices);
    Press(w, VK_DOWN);
    ASSERT_NE(Chosen(choices), was) << "JLCPCB is not in the list";
  }
  EXPECT_EQ(RowsOf(panel.Layers()),
            (std::vector<std::string>{"amp-report.txt | 未知 | （不放入压缩包）",
                                      "amp.GBL | 底层铜箔 | amp.GBL", "amp.GTL | 顶层铜箔 | amp.GTL",
                                      "amp.GTO | 未知 | （不放入压缩包）", "amp.TXT | 钻孔 | amp.DRL",
                                      "README.txt | 未知 | （不放入压缩包）"}));
  EXPECT_EQ(TextOf(panel.Warnings()), "嘉立创要求外形层：缺少 GKO\r\n压缩文件名：amp-JLCPCB-2024-01-02.zip\r\n");

  w.edtGenerateClick();
  ASSERT_TRUE(recorder.errors.empty()) << recorder.errors[0];
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_EQ(recorder.messages[0], "嘉立创要求外形层：缺少 GKO\r\n压缩文件名：amp-JLCPCB-2024-01-02.zip\r\n");
  EXPECT_EQ(core::testing::ArchiveEntryNames(board + "amp-JLCPCB-2024-01-02.zip"),
            (std::vector<std::string>{"amp.GBL", "amp.GTL", "amp.DRL"}));
  auto after = core::testing::Snapshot(board);
  after.erase("amp-JLCPCB-2024-01-02.zip");
  EXPECT_EQ(after, before);
  CloseByTitleBar();
  EXPECT_EQ(LoadSettingsFile(dir / "tavelo.ini")->maker, "jlcpcb");

  // At the next start the choice is there; the designed row brings back the designed panel,
  // and 执行 renames in place as designed.
  TfrmZOR& again = Open();
  again.Show(SW_SHOW);
  TLayerPanel& reopened = again.OpenLayerPanel();
  EXPECT_EQ(Chosen(reopened.MakerRow().Choices()), "JLCPCB（嘉立创）");
  SetFocus(reopened.MakerRow().Choices());
  Press(again, VK_HOME);
  EXPECT_EQ(ListView_GetItemCount(reopened.Layers()), 13);
  EXPECT_EQ(ColumnCount(reopened.Layers()), 4);
  again.edtGenerateClick();
  ASSERT_EQ(recorder.messages.size(), 2u);
  EXPECT_EQ(recorder.messages[1], "压缩文件名：张三-2024-01-02-1507.zip\r\n");
  EXPECT_TRUE(platform::FileExists(board + "GTL"));
  EXPECT_FALSE(platform::FileExists(board + "amp.GTL"));
  CloseByTitleBar();
  EXPECT_EQ(LoadSettingsFile(dir / "tavelo.ini")->maker, "");
}

}  // namespace
}  // namespace winapp
