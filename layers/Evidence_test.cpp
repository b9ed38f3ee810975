// The focus of this file is how evidence is said: every kind in both languages quoting the
// same details, details copied as they are, and the Chinese of real findings.
#include "layers/Evidence.h"

#include <gtest/gtest.h>

#include <string>

#include "layers/GerberJob.h"
#include "layers/NameConventions.h"
#include "layers/PhysicalOrder.h"
#include "layers/Recognise.h"

namespace layers {
namespace {

bool HasNonAscii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

TEST(Evidence, EveryKindQuotesTheSameDetailsInBothLanguages) {
  const std::string details[] = {"<first>", "<second>", "<third>"};
  for (int k = 1; k < static_cast<int>(EvidenceKind::Count); ++k) {
    const Evidence evidence{static_cast<EvidenceKind>(k), {details[0], details[1], details[2]}};
    const std::string english = EvidenceText(evidence);
    const std::string chinese = EvidenceTextChinese(evidence);
    for (const std::string& detail : details) {
      EXPECT_EQ(english.find(detail) == std::string::npos, chinese.find(detail) == std::string::npos)
          << "kind " << k << " quotes " << detail << " in one language only:\n" << english << "\n" << chinese;
    }
    EXPECT_FALSE(HasNonAscii(english)) << "kind " << k << ": " << english;
    EXPECT_TRUE(HasNonAscii(chinese)) << "kind " << k << " is not translated: " << chinese;
    EXPECT_EQ(english.find('{'), std::string::npos) << "kind " << k << ": " << english;
    EXPECT_EQ(chinese.find('{'), std::string::npos) << "kind " << k << ": " << chinese;
  }
  EXPECT_EQ(EvidenceText({}), "");
  EXPECT_EQ(EvidenceTextChinese({}), "");
}

TEST(Evidence, DetailsAreCopiedAsWrittenAndMissingOnesReadAsNothing) {
  // A file may quote braces of its own; they are never read as another detail.
  EXPECT_EQ(EvidenceText({EvidenceKind::X2Attribute, {"Other,{1}", "never"}}),
            "X2 attribute %TF.FileFunction,Other,{1}*%");
  EXPECT_EQ(EvidenceTextChinese({EvidenceKind::JobFile, {"b.gbrjob"}}), "Gerber 任务文件 b.gbrjob（）");
}

// What the windows and tavelo-cli's text say for findings of the recogniser itself.
TEST(Evidence, RealFindingsInChinese) {
  const NameContext both = NameContextOf({"b.G1", "b.GP1"});
  GerberJobFindings jobs;
  jobs.Add("board.gbrjob",
           R"({"FilesAttributes": [{"Path": "board-F_Cu.gbr", "FileFunction": "Copper,L1,Top"}]})");
  const std::string gerber = "%FSLAX46Y46*%\n%MOMM*%\n";
  const std::string drill = "METRIC\nT1C0.8\n%\nT1\nX1Y1\nM30\n";
  struct Case {
    MaybeFinding finding;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {FindingFromFileName("amp.GTO", FileKind::Gerber), "file name: Protel extension .GTO",
       "文件名：Protel 扩展名 .GTO"},
      {FindingFromFileName("b-F_Cu.gbr", FileKind::Gerber), "file name: KiCad layer name F_Cu",
       "文件名：KiCad 层名 F_Cu"},
      {FindingFromFileName("b-TopCopper.gbr", FileKind::Gerber), "file name: layer name Top Copper",
       "文件名：层名 Top Copper"},
      {FindingFromFileName("b-SOLDERMASK_TOP.art", FileKind::Gerber),
       "file name: Allegro film name SOLDERMASK_TOP", "文件名：Allegro 底片名 SOLDERMASK_TOP"},
      {FindingFromFileName("b.GP1", FileKind::Gerber, both),
       "file name: Altium internal plane extension .GP1 beside the other inner series: inner copper of unknown "
       "number",
       "文件名：Altium 内电层扩展名 .GP1，与中间层系列并存：内层铜箔，层号未知"},
      {FindingFromFileName("b.dru", FileKind::Excellon), "file name: extension for unplated holes .dru",
       "文件名：非金属化孔扩展名 .dru"},
      {FindingFromFileName("b-F_Fab.gbr", FileKind::Gerber), "file name: drawing word fab", "文件名：图纸用词 fab"},
      {FindingFromFileName("lyr2.art", FileKind::Gerber, NameContextOf({"lyr1.art", "lyr2.art", "lyr3.art"})),
       "file name: Allegro layer name lyr2 in a series of 3 copper layers numbered from the top",
       "文件名：Allegro 层名 lyr2，属于自顶层起编号的 3 层铜箔系列"},
      {jobs.For("board-F_Cu.gbr"), "Gerber job file board.gbrjob (Copper,L1,Top)",
       "Gerber 任务文件 board.gbrjob（Copper,L1,Top）"},
      {FindingFromPhysicalOrder("amp.G1", "G04 Layer_Physical_Order=2*\nG04 Layer_Physical_Order=3*\n"),
       "header comment G04 Layer_Physical_Order=2* disagrees with another such comment",
       "文件头注释 G04 Layer_Physical_Order=2* 与另一条同类注释不符"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.finding) << c.english;
    EXPECT_EQ(EvidenceText(c.finding->evidence), c.english);
    EXPECT_EQ(EvidenceTextChinese(c.finding->evidence), c.chinese);
  }
  const RecognisedFile x2 = RecogniseContent("b.gbr", "%TF.FileFunction,Legend,Bot*%\n" + gerber, "", {}, {});
  EXPECT_EQ(EvidenceTextChinese(x2.evidence), "X2 属性 %TF.FileFunction,Legend,Bot*%");
  const RecognisedFile plain = RecogniseContent("b.drl", "M48\n" + drill, "", {}, {});
  EXPECT_EQ(EvidenceTextChinese(plain.evidence), "Excellon 钻孔文件，未说明孔是否金属化");
  const RecognisedFile plated = RecogniseContent("b.drl", "M48\n;TYPE=PLATED\n" + drill, "", {}, {});
  EXPECT_EQ(EvidenceTextChinese(plated.evidence), "Excellon 注释 ;TYPE=PLATED");
  const RecognisedFile fab =
      RecogniseContent("fab1.art", "G04 Layer:  BOARD GEOMETRY/OUTLINE*\nG04 Layer:  DRAWING FORMAT/TITLE_DATA*\n" + gerber,
                       "", {}, {});
  EXPECT_EQ(EvidenceTextChinese(fab.evidence), "Allegro 底片是图纸：G04 Layer:  DRAWING FORMAT/TITLE_DATA*");
  const RecognisedFile mixed =
      RecogniseContent("top.art", "G04 Layer:  ETCH/TOP*\nG04 Layer:  ETCH/BOTTOM*\n" + gerber, "", {}, {});
  EXPECT_EQ(EvidenceTextChinese(mixed.evidence), "Allegro 底片含多个层：G04 Layer:  ETCH/TOP* 和 G04 Layer:  ETCH/BOTTOM*");
  const RecognisedFile holes = RecogniseContent("b.xln", gerber + "%ADD10C,0.8*%\nD10*\nX1Y1D03*\n", "", {}, {});
  EXPECT_EQ(EvidenceTextChinese(holes.evidence), "Gerber 形式的孔：只闪现圆形光圈，文件名像钻孔文件（b.xln）");
}

}  // namespace
}  // namespace layers
