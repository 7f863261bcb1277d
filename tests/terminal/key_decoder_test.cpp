// The key decoder against the sequences terminals send. Expected scan codes are the IBM PC
// BIOS's (Alt+Q..P 16-25, A..L 30-38, Z..M 44-50, F1-F10 59-68, Shift/Ctrl/Alt+F1-F10 84/94/104,
// F11-F12 133-134 and their Shift/Ctrl/Alt forms 135-140, Home 71, Up 72, PgUp 73, Left 75,
// Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83, Ctrl+Left 115, Ctrl+Right 116, Ctrl+End
// 117, Ctrl+PgDn 118, Ctrl+Home 119, Alt+1..= 120-131, Ctrl+PgUp 132, Ctrl+Up 141, Ctrl+Down 145,
// Ctrl+Ins 146, Ctrl+Del 147, Alt+Home 151, Alt+Up 152, Alt+PgUp 153, Alt+Left 155, Alt+Right 157,
// Alt+End 159, Alt+Down 160, Alt+PgDn 161). Sequences are xterm's (ctlseqs, "PC-Style Function
// Keys": modifier parameter 1 + Shift 1 + Alt 2 + Ctrl 4), rxvt's, the VT220's and the Linux
// console's.
#include "terminal/key_decoder.h"
#include "support/named_case.h"
#include "terminal/print_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::terminal {

namespace {

using testing::PrintTo;

constexpr Key C(char c) {
  return Key{static_cast<uint8_t>(c), false};
}
constexpr Key Code(uint8_t code) {
  return Key{code, false};
}
constexpr Key X(uint8_t scan) {
  return Key{scan, true};
}
constexpr Key kEscKey = Code(27);
constexpr Key kEnterKey = Code(13);
constexpr Key kOther = X(kScanOther);

std::u32string Number(int n) {
  std::u32string text;
  for (const char digit : std::to_string(n)) text += static_cast<char32_t>(digit);
  return text;
}

std::vector<Key> Drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (const auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

// ---------------------------------------------------------------------------------------------
// One escape sequence, sent whole: at most one key. Every such sequence must also decode the same
// when it arrives in two reads at any point, and must show as pending until its last character.

struct SequenceCase {
  const char* name;
  std::u32string input;
  std::vector<Key> keys;  // empty: the sequence is consumed and gives no key
};

class OneSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(OneSequence, DecodesWhole) {
  KeyDecoder decoder;
  decoder.Feed(GetParam().input);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(Drain(decoder), GetParam().keys);
}

TEST_P(OneSequence, DecodesTheSameInTwoReads) {
  const std::u32string& input = GetParam().input;
  for (std::size_t split = 1; split < input.size(); ++split) {
    KeyDecoder decoder;
    decoder.Feed(input.substr(0, split));
    EXPECT_TRUE(decoder.Pending()) << "after " << split << " characters";
    EXPECT_EQ(decoder.Next(), std::nullopt) << "a key before the sequence ended, at " << split;
    decoder.Feed(input.substr(split));
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Drain(decoder), GetParam().keys) << "split after " << split << " characters";
  }
}

INSTANTIATE_TEST_SUITE_P(
    AltCharacters, OneSequence,
    ::testing::Values(
        // ESC + key is the key with Alt (xterm metaSendsEscape, every terminal's default now).
        SequenceCase{"AltX", U"\x1bx", {X(45)}}, SequenceCase{"AltShiftXIsAltX", U"\x1bX", {X(45)}},
        SequenceCase{"AltQFirstOfTopRow", U"\x1bq", {X(16)}},
        SequenceCase{"AltPLastOfTopRow", U"\x1bp", {X(25)}},
        SequenceCase{"AltAFirstOfHomeRow",
                     U"\x1b"
                     "a",
                     {X(30)}},
        SequenceCase{"AltLLastOfHomeRow", U"\x1bl", {X(38)}},
        SequenceCase{"AltZFirstOfBottomRow", U"\x1bz", {X(44)}},
        SequenceCase{"AltMLastOfBottomRow", U"\x1bm", {X(50)}},
        SequenceCase{"Alt1",
                     U"\x1b"
                     "1",
                     {X(120)}},
        SequenceCase{"Alt9",
                     U"\x1b"
                     "9",
                     {X(128)}},
        SequenceCase{"Alt0",
                     U"\x1b"
                     "0",
                     {X(129)}},
        SequenceCase{"AltMinus", U"\x1b-", {X(130)}}, SequenceCase{"AltEquals", U"\x1b=", {X(131)}},
        SequenceCase{"AltEnter", U"\x1b\r", {X(28)}},
        SequenceCase{"AltBackspace", U"\x1b\x7f", {X(14)}},
        SequenceCase{"AltTab", U"\x1b\t", {X(165)}},
        // Ctrl+Alt+X sends ESC ^X; the BIOS reports Alt first.
        SequenceCase{"CtrlAltX", U"\x1b\x18", {X(45)}},
        SequenceCase{"CtrlAltCIsStillCtrlC", U"\x1b\x03", {Code(3)}},
        // Punctuation with Alt has no key a screen knows: never Esc (27) or a report key (51-53).
        SequenceCase{"AltRightBracket", U"\x1b]", {kOther}},
        SequenceCase{"AltComma", U"\x1b,", {kOther}}, SequenceCase{"AltSpace", U"\x1b ", {kOther}},
        SequenceCase{"AltAccentedLetter", U"\x1b\u00e9", {kOther}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    PlainKeys, OneSequence,
    ::testing::Values(
        // Normal and application cursor mode.
        SequenceCase{"CsiUp", U"\x1b[A", {X(72)}}, SequenceCase{"CsiDown", U"\x1b[B", {X(80)}},
        SequenceCase{"CsiRight", U"\x1b[C", {X(77)}}, SequenceCase{"CsiLeft", U"\x1b[D", {X(75)}},
        SequenceCase{"Ss3Up", U"\x1bOA", {X(72)}}, SequenceCase{"Ss3Left", U"\x1bOD", {X(75)}},
        SequenceCase{"CsiHome", U"\x1b[H", {X(71)}}, SequenceCase{"CsiEnd", U"\x1b[F", {X(79)}},
        SequenceCase{"Ss3Home", U"\x1bOH", {X(71)}}, SequenceCase{"Ss3End", U"\x1bOF", {X(79)}},
        // VT220 editing keypad: 1 Find (Home), 2 Insert, 3 Remove, 4 Select (End), 5-6 pages;
        // rxvt's Home 7 and End 8.
        SequenceCase{"Vt220Find", U"\x1b[1~", {X(71)}},
        SequenceCase{"Vt220Insert", U"\x1b[2~", {X(82)}},
        SequenceCase{"Vt220Delete", U"\x1b[3~", {X(83)}},
        SequenceCase{"Vt220Select", U"\x1b[4~", {X(79)}},
        SequenceCase{"Vt220PgUp", U"\x1b[5~", {X(73)}},
        SequenceCase{"Vt220PgDn", U"\x1b[6~", {X(81)}},
        SequenceCase{"RxvtHome", U"\x1b[7~", {X(71)}}, SequenceCase{"RxvtEnd", U"\x1b[8~", {X(79)}},
        // F1-F4 as SS3 P-S (xterm) or CSI 11-14 ~ (VT220, rxvt); F5 15, F6-F10 17-21, F11 23,
        // F12 24; the Linux console's F1-F5 are ESC [ [ A-E.
        SequenceCase{"Ss3F1", U"\x1bOP", {X(59)}}, SequenceCase{"Ss3F4", U"\x1bOS", {X(62)}},
        SequenceCase{"Vt220F1", U"\x1b[11~", {X(59)}},
        SequenceCase{"Vt220F4", U"\x1b[14~", {X(62)}}, SequenceCase{"F5", U"\x1b[15~", {X(63)}},
        SequenceCase{"F6", U"\x1b[17~", {X(64)}}, SequenceCase{"F10", U"\x1b[21~", {X(68)}},
        SequenceCase{"F11", U"\x1b[23~", {X(133)}}, SequenceCase{"F12", U"\x1b[24~", {X(134)}},
        SequenceCase{"LinuxF1", U"\x1b[[A", {X(59)}}, SequenceCase{"LinuxF5", U"\x1b[[E", {X(63)}},
        // Keypad 5 without Num Lock: xterm CSI E / SS3 E, the Linux console CSI G.
        SequenceCase{"XtermBegin", U"\x1b[E", {X(76)}},
        SequenceCase{"XtermBeginSs3", U"\x1bOE", {X(76)}},
        SequenceCase{"LinuxCenter", U"\x1b[G", {X(76)}},
        // The 8-bit CSI and SS3 are the same introducers.
        SequenceCase{"EightBitCsiUp", U"\u009bA", {X(72)}},
        SequenceCase{"EightBitSs3F1", U"\u008fP", {X(59)}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    XtermModifiers, OneSequence,
    ::testing::Values(
        SequenceCase{"ShiftTab", U"\x1b[Z", {X(15)}},
        SequenceCase{"CtrlLeft", U"\x1b[1;5D", {X(115)}},  // 5 = 1 + Ctrl 4
        SequenceCase{"CtrlRight", U"\x1b[1;5C", {X(116)}},
        SequenceCase{"CtrlUp", U"\x1b[1;5A", {X(141)}},
        SequenceCase{"CtrlDown", U"\x1b[1;5B", {X(145)}},
        SequenceCase{"CtrlHome", U"\x1b[1;5H", {X(119)}},
        SequenceCase{"CtrlEnd", U"\x1b[1;5F", {X(117)}},
        SequenceCase{"CtrlPgUp", U"\x1b[5;5~", {X(132)}},
        SequenceCase{"CtrlPgDn", U"\x1b[6;5~", {X(118)}},
        SequenceCase{"CtrlInsert", U"\x1b[2;5~", {X(146)}},
        SequenceCase{"CtrlDelete", U"\x1b[3;5~", {X(147)}},
        // Shift on an editing key: the PC reports the key itself.
        SequenceCase{"ShiftDelete", U"\x1b[3;2~", {X(83)}},
        SequenceCase{"ShiftRight", U"\x1b[1;2C", {X(77)}},
        SequenceCase{"AltUp", U"\x1b[1;3A", {X(152)}},  // 3 = 1 + Alt 2
        SequenceCase{"AltLeft", U"\x1b[1;3D", {X(155)}},
        SequenceCase{"AltPgDn", U"\x1b[6;3~", {X(161)}},
        SequenceCase{"ShiftF1", U"\x1b[1;2P", {X(84)}},
        SequenceCase{"CtrlF1", U"\x1b[1;5P", {X(94)}},
        SequenceCase{"AltF1", U"\x1b[1;3P", {X(104)}},
        SequenceCase{"ShiftF4", U"\x1b[1;2S", {X(87)}},
        SequenceCase{"ShiftF5", U"\x1b[15;2~", {X(88)}},
        SequenceCase{"ShiftF10", U"\x1b[21;2~", {X(93)}},
        SequenceCase{"CtrlF10", U"\x1b[21;5~", {X(103)}},
        SequenceCase{"AltF10", U"\x1b[21;3~", {X(113)}},
        SequenceCase{"ShiftF11", U"\x1b[23;2~", {X(135)}},
        SequenceCase{"ShiftF12", U"\x1b[24;2~", {X(136)}},
        SequenceCase{"CtrlF11", U"\x1b[23;5~", {X(137)}},
        SequenceCase{"CtrlF12", U"\x1b[24;5~", {X(138)}},
        SequenceCase{"AltF11", U"\x1b[23;3~", {X(139)}},
        SequenceCase{"AltF12", U"\x1b[24;3~", {X(140)}},
        // Two modifiers: the BIOS takes Alt before Ctrl before Shift. Meta (9 = 1 + 8) is Alt.
        SequenceCase{"CtrlAltUpIsAltUp", U"\x1b[1;7A", {X(152)}},
        SequenceCase{"CtrlShiftF1IsCtrlF1", U"\x1b[1;6P", {X(94)}},
        SequenceCase{"MetaUpIsAltUp", U"\x1b[1;9A", {X(152)}},
        // Older xterm forms: the modifier alone, in CSI or in SS3.
        SequenceCase{"OldCsiCtrlUp", U"\x1b[5A", {X(141)}},
        SequenceCase{"OldSs3ShiftF1", U"\x1bO2P", {X(84)}},
        SequenceCase{"Ss3WithModifierCtrlRight", U"\x1bO1;5C", {X(116)}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    RxvtAndLinux, OneSequence,
    ::testing::Values(
        // rxvt: the final byte carries the modifier: ^ Ctrl, $ Shift, @ Ctrl+Shift.
        SequenceCase{"RxvtCtrlInsert", U"\x1b[2^", {X(146)}},
        SequenceCase{"RxvtShiftInsert", U"\x1b[2$", {X(82)}},
        SequenceCase{"RxvtCtrlPgUp", U"\x1b[5^", {X(132)}},
        SequenceCase{"RxvtCtrlHome", U"\x1b[7^", {X(119)}},
        SequenceCase{"RxvtCtrlEnd", U"\x1b[8^", {X(117)}},
        SequenceCase{"RxvtCtrlF1", U"\x1b[11^", {X(94)}},
        SequenceCase{"RxvtShiftF11", U"\x1b[23$", {X(135)}},
        SequenceCase{"RxvtCtrlShiftF1IsCtrlF1", U"\x1b[11@", {X(94)}},
        // rxvt: Shift+arrows CSI a-d, Ctrl+arrows SS3 a-d (up, down, right, left).
        SequenceCase{"RxvtShiftUp", U"\x1b[a", {X(72)}},
        SequenceCase{"RxvtCtrlUp", U"\x1bOa", {X(141)}},
        SequenceCase{"RxvtCtrlRight", U"\x1bOc", {X(116)}},
        SequenceCase{"RxvtCtrlLeft", U"\x1bOd", {X(115)}},
        // rxvt and PuTTY send Alt as an extra ESC before the sequence.
        SequenceCase{"EscPrefixAltUp", U"\x1b\x1b[A", {X(152)}},
        SequenceCase{"EscPrefixAltF1", U"\x1b\x1bOP", {X(104)}},
        SequenceCase{"EscPrefixAltLinuxF1", U"\x1b\x1b[[A", {X(104)}},
        // F13-F20 (CSI 25, 26, 28, 29, 31-34 ~): Shift+F3 to Shift+F10 on the Linux console
        // and rxvt, where Shift+F1 and Shift+F2 are F11 and F12.
        SequenceCase{"F13IsShiftF3", U"\x1b[25~", {X(86)}},
        SequenceCase{"F15IsShiftF5", U"\x1b[28~", {X(88)}},
        SequenceCase{"F20IsShiftF10", U"\x1b[34~", {X(93)}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    KeypadApplicationMode, OneSequence,
    ::testing::Values(
        // Keypad Enter is Enter, with or without modifiers; the digits with Num Lock are digits.
        SequenceCase{"KeypadEnter", U"\x1bOM", {kEnterKey}},
        SequenceCase{"ShiftKeypadEnter", U"\x1bO2M", {kEnterKey}},
        SequenceCase{"Keypad0", U"\x1bOp", {C('0')}}, SequenceCase{"Keypad4", U"\x1bOt", {C('4')}},
        SequenceCase{"Keypad9", U"\x1bOy", {C('9')}},
        SequenceCase{"KeypadTimes", U"\x1bOj", {C('*')}},
        SequenceCase{"KeypadPlus", U"\x1bOk", {C('+')}},
        SequenceCase{"KeypadComma", U"\x1bOl", {C(',')}},
        SequenceCase{"KeypadMinus", U"\x1bOm", {C('-')}},
        SequenceCase{"KeypadPoint", U"\x1bOn", {C('.')}},
        SequenceCase{"KeypadDivide", U"\x1bOo", {C('/')}},
        SequenceCase{"KeypadEquals", U"\x1bOX", {C('=')}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    ModifiedCharacters, OneSequence,
    ::testing::Values(
        // CSI code ; m u (fixterms, kitty) and xterm's modifyOtherKeys CSI 27 ; m ; code ~.
        SequenceCase{"CsiUAltA", U"\x1b[97;3u", {X(30)}},
        SequenceCase{"CsiUShiftTab", U"\x1b[9;2u", {X(15)}},
        SequenceCase{"CsiUCtrlTab", U"\x1b[9;5u", {X(148)}},
        SequenceCase{"CsiUCtrlX", U"\x1b[120;5u", {Code(24)}},
        SequenceCase{"CsiUShiftA", U"\x1b[97;2u", {C('A')}},
        SequenceCase{"CsiUEnter", U"\x1b[13u", {kEnterKey}},
        SequenceCase{"CsiUEsc", U"\x1b[27u", {kEscKey}},
        SequenceCase{"ModifyOtherKeysAltX", U"\x1b[27;3;120~", {X(45)}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    ReportsThatAreNoKey, OneSequence,
    ::testing::Values(
        // Focus in and out: a focus change must not move the form.
        SequenceCase{"FocusIn", U"\x1b[I", {}}, SequenceCase{"FocusOut", U"\x1b[O", {}},
        // Bracketed paste markers; the pasted text between them comes as typed characters.
        SequenceCase{"PasteStart", U"\x1b[200~", {}}, SequenceCase{"PasteEnd", U"\x1b[201~", {}},
        // X10 mouse: CSI M, then button, column and row, each 32 + value: a press of button 1
        // (32) at column 1, row 1 (33, 33). Bytes past 127 come for columns beyond 95.
        SequenceCase{"X10MousePress", U"\x1b[M !!", {}},
        SequenceCase{"X10MouseFarColumn", U"\x1b[M#\u00ff!", {}},
        SequenceCase{"X10MouseControlBytes", U"\x1b[M \x1b\r", {}},
        // SGR mouse (1006): CSI < button ; column ; row M for a press, m for a release.
        SequenceCase{"SgrMousePress", U"\x1b[<0;10;5M", {}},
        SequenceCase{"SgrMouseRelease", U"\x1b[<0;10;5m", {}},
        SequenceCase{"UrxvtMouse", U"\x1b[32;10;5M", {}},
        // A terminal's reply to a query (device attributes, mode report).
        SequenceCase{"DeviceAttributes", U"\x1b[?1;2c", {}},
        SequenceCase{"ModeReport", U"\x1b[?2004;2$y", {}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(UnknownSequences, OneSequence,
                         ::testing::Values(
                             // Consumed whole as one key that no screen treats specially.
                             SequenceCase{"UnknownNumber", U"\x1b[99~", {kOther}},
                             SequenceCase{"UnknownFinal", U"\x1b[1;5X", {kOther}},
                             SequenceCase{"UnknownSs3", U"\x1bOz", {kOther}},
                             SequenceCase{"Intermediate", U"\x1b[2 ~", {kOther}},
                             SequenceCase{"UnknownLinuxLetter", U"\x1b[[Z", {kOther}},
                             SequenceCase{"ManyParameters",
                                          U"\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17~",
                                          {kOther}},
                             SequenceCase{"HugeNumber", U"\x1b[99999999999999999999~", {kOther}}),
                         testing::CaseName());

// ---------------------------------------------------------------------------------------------
// Input in pieces, with the Esc delay passing between them.

struct Piece {
  std::u32string text;   // fed as one read
  bool timeout = false;  // then the Esc delay passes with nothing more
};
Piece In(std::u32string text) {
  return Piece{std::move(text), false};
}
Piece InThenWait(std::u32string text) {
  return Piece{std::move(text), true};
}

struct InputCase {
  const char* name;
  std::vector<Piece> pieces;
  std::vector<Key> keys;
};

class Input : public ::testing::TestWithParam<InputCase> {};

TEST_P(Input, GivesTheKeys) {
  KeyDecoder decoder;
  for (const Piece& piece : GetParam().pieces) {
    decoder.Feed(piece.text);
    if (piece.timeout) decoder.Timeout();
  }
  EXPECT_FALSE(decoder.Pending()) << "the input ends complete or after a timeout";
  EXPECT_EQ(Drain(decoder), GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Input,
    ::testing::Values(InputCase{"Digits", {In(U"123")}, {C('1'), C('2'), C('3')}},
                      InputCase{"Letters", {In(U"eZ")}, {C('e'), C('Z')}},
                      InputCase{"CarriageReturnIsEnter", {In(U"\r")}, {kEnterKey}},
                      InputCase{"LineFeedIsEnter", {In(U"\n")}, {kEnterKey}},
                      InputCase{"DeleteIsBackspace", {In(U"\x7f")}, {Code(8)}},
                      InputCase{"CtrlHIsBackspace", {In(U"\b")}, {Code(8)}},
                      InputCase{"Tab", {In(U"\t")}, {Code(9)}},
                      InputCase{
                          "CtrlLetters", {In(U"\x15\x19\x03")}, {Code(21), Code(25), Code(3)}},
                      InputCase{"NulIsNoKey", {In(std::u32string(1, U'\0'))}, {}},
                      // Code page 437: 130 is é, 225 is ß, 156 is £, 255 the no-break space.
                      InputCase{"Cp437Letters",
                                {In(U"\u00e9\u00df\u00a3\u00a0")},
                                {Code(130), Code(225), Code(156), Code(255)}},
                      InputCase{"OutsideCp437IsNoKey", {In(U"\u20ac")}, {}},
                      InputCase{"C1ControlIsNoKey", {In(U"\u0085")}, {}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    EscAndTimeouts, Input,
    ::testing::Values(
        InputCase{"LoneEsc", {InThenWait(U"\x1b")}, {kEscKey}},
        InputCase{"EscThenKeyAfterTheDelay", {InThenWait(U"\x1b"), In(U"a")}, {kEscKey, C('a')}},
        InputCase{
            "EscThenSequenceAfterTheDelay", {InThenWait(U"\x1b"), In(U"\x1b[A")}, {kEscKey, X(72)}},
        InputCase{"TwoEscsApart", {InThenWait(U"\x1b"), InThenWait(U"\x1b")}, {kEscKey, kEscKey}},
        // Esc pressed twice within the delay is two Esc keys, in one read or two; an ESC after
        // the first begins anew, so ESC ESC a is Esc and Alt+A (30).
        InputCase{"EscEscIsTwoEscs", {InThenWait(U"\x1b\x1b")}, {kEscKey, kEscKey}},
        InputCase{"EscEscInTwoReads", {In(U"\x1b"), InThenWait(U"\x1b")}, {kEscKey, kEscKey}},
        InputCase{"EscEscThenLetter",
                  {In(U"\x1b\x1b"
                      "a")},
                  {kEscKey, X(30)}},
        InputCase{"EscEscThenEnter", {In(U"\x1b\x1b\r")}, {kEscKey, X(28)}},
        InputCase{"ThreeEscs", {InThenWait(U"\x1b\x1b\x1b")}, {kEscKey, kEscKey, kEscKey}},
        InputCase{"TimeoutWithNothingPending", {InThenWait(U"a")}, {C('a')}},
        // ESC O alone is what Alt+Shift+O sends; ESC [ alone is Alt+[.
        InputCase{"EscOCutShortIsAltO", {InThenWait(U"\x1bO")}, {X(24)}},
        InputCase{"EscBracketCutShort", {InThenWait(U"\x1b[")}, {kOther}},
        InputCase{"ParametersCutShort", {InThenWait(U"\x1b[1;5")}, {kOther}},
        InputCase{"LinuxCutShort", {InThenWait(U"\x1b[[")}, {kOther}},
        InputCase{"AltPrefixCutShort", {InThenWait(U"\x1b\x1b[")}, {kOther}},
        // A mouse report cut short is still no key, and what follows is typed as usual.
        InputCase{"X10MouseCutShort", {InThenWait(U"\x1b[M "), In(U"7")}, {C('7')}},
        InputCase{"SgrMouseCutShort", {InThenWait(U"\x1b[<0;1"), In(U"7")}, {C('7')}}),
    testing::CaseName());

INSTANTIATE_TEST_SUITE_P(
    Streams, Input,
    ::testing::Values(
        InputCase{"KeysBackToBack",
                  {In(U"1\x1b[A\x1bOM\x1b[1;5D"
                      "2")},
                  {C('1'), X(72), kEnterKey, X(115), C('2')}},
        InputCase{"AltXThenTyping", {In(U"\x1bx12")}, {X(45), C('1'), C('2')}},
        InputCase{
            "PasteBetweenMarkers", {In(U"\x1b[200~12\r\x1b[201~")}, {C('1'), C('2'), kEnterKey}},
        InputCase{"PasteMarkersSplit", {In(U"\x1b[20"), In(U"0~9\x1b[2"), In(U"01~")}, {C('9')}},
        InputCase{"FocusBetweenKeys",
                  {In(U"1\x1b[I\x1b[O"
                      "2")},
                  {C('1'), C('2')}},
        InputCase{"MouseBetweenKeys",
                  {In(U"1\x1b[M !!\x1b[<0;3;4M"
                      "2")},
                  {C('1'), C('2')}},
        // A control character or an ESC cannot continue a sequence: what came before is one
        // unknown key, and the character counts on its own.
        InputCase{"EnterInsideParameters", {In(U"\x1b[1;\r")}, {kOther, kEnterKey}},
        InputCase{"EscInsideParameters", {In(U"\x1b[1\x1b[A")}, {kOther, X(72)}},
        InputCase{"LetterAfterSs3Parameters", {In(U"\x1bO5\u00e9")}, {kOther, Code(130)}},
        InputCase{"SplitAltSequence", {In(U"\x1b"), In(U"\x1b"), In(U"[1;5"), In(U"C")}, {X(157)}},
        InputCase{"OverlongParametersConsumedWhole",
                  {In(U"\x1b[" + std::u32string(500, U'1')), In(U"~a")},
                  {kOther, C('a')}}),
    testing::CaseName());

// ---------------------------------------------------------------------------------------------
// Key strings of the terminal description come before the built-in rules.

TEST(DescribedSequences, ComeBeforeTheBuiltInRules) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1b\t", X(15));  // the Linux console's kcbt: ESC Tab is Shift+Tab
  decoder.AddSequence(
      "\x1b"
      "A",
      X(72));  // a VT52's kcuu1 ESC A, not Alt+Shift+A
  decoder.Feed(
      U"\x1b\t\x1b"
      "A\x1b"
      "B");
  EXPECT_EQ(Drain(decoder), (std::vector<Key>{X(15), X(72), X(48)}));  // Alt+B is 48
}

TEST(DescribedSequences, WithAnExtraEscAreTheirAltKeys) {
  KeyDecoder decoder;
  // A description that calls CSI 1 ~ End (the built-in rule says Home) and a letter key Enter.
  decoder.AddSequence("\x1b[1~", X(79));
  decoder.AddSequence("\x1bOz", Code(13));
  decoder.Feed(U"\x1b\x1b[1~\x1b\x1bOz");
  EXPECT_EQ(Drain(decoder), (std::vector<Key>{X(159), X(28)}));  // Alt+End, Alt+Enter
}

TEST(DescribedSequences, EightBitIntroducersMatchTheirSevenBitForms) {
  KeyDecoder decoder;
  decoder.AddSequence(
      "\x9b"
      "3~",
      X(71));  // a description that calls CSI 3 ~ Home
  decoder.Feed(U"\x1b[3~");
  EXPECT_EQ(Drain(decoder), std::vector<Key>{X(71)});
}

TEST(DescribedSequences, NeverOverrideTheKeypadOrPlainCharacters) {
  KeyDecoder decoder;
  decoder.AddSequence("\x1bOt", X(63));  // vt100's kf5 is the keypad's 4 in application mode
  decoder.AddSequence("\x1bOw", X(71));  // xterm's ka1 is the keypad's 7
  decoder.AddSequence("\x7f", X(83));    // a string without ESC is left to the character rules
  decoder.Feed(U"\x1bOt\x1bOw\x7f");
  EXPECT_EQ(Drain(decoder), (std::vector<Key>{C('4'), C('7'), Code(8)}));
}

TEST(DescribedSequences, TheTableLeavesOutAmbiguousCapabilities) {
  std::vector<std::string> names;
  for (const DescribedKey& described : DescribedKeys()) names.emplace_back(described.capability);
  for (const char* wanted : {"kcuu1", "khome", "kent", "kcbt", "kf1", "kf12"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
  // Keypad application strings are digits; kf13 and later are numbered differently by family.
  for (const char* left_out : {"ka1", "ka3", "kb2", "kc1", "kc3", "kf13", "kf25", "kmous", "kbs"}) {
    EXPECT_EQ(std::find(names.begin(), names.end(), left_out), names.end()) << left_out;
  }
}

// The form keeps an extended key's scan code as its exit key, where 0 means Enter and 27 Esc, and
// the viewer and the print menu compare only the code: no sequence may give either as an
// extended key, or a sequence would leave the form like Esc.
TEST(EverySequence, IsNeverAnExtendedEnterOrEsc) {
  std::vector<std::u32string> inputs;
  for (char32_t c = 0; c < 0x100; ++c) {
    if (c == 0x1B || c == 0x9B || c == 0x8F) continue;  // these open a sequence of their own
    const std::u32string one(1, c);
    inputs.push_back(U"\x1b" + one);
    inputs.push_back(U"\x1b[" + one);
    inputs.push_back(U"\x1bO" + one);
    inputs.push_back(U"\x1b[[" + one);
    inputs.push_back(U"\x1b\x1b[" + one);
    for (int modifier = 1; modifier <= 16; ++modifier) {
      inputs.push_back(U"\x1b[1;" + Number(modifier) + one);
    }
  }
  for (int n = 0; n <= 40; ++n) {
    for (const char32_t final : {U'~', U'^', U'$', U'@'}) {
      for (int modifier = 1; modifier <= 16; ++modifier) {
        inputs.push_back(U"\x1b[" + Number(n) + U";" + Number(modifier) + std::u32string(1, final));
      }
    }
  }
  for (const std::u32string& input : inputs) {
    KeyDecoder decoder;
    decoder.Feed(input);
    decoder.Timeout();
    for (const Key& key : Drain(decoder)) {
      EXPECT_FALSE(key.extended && (key.code == 0 || key.code == 27))
          << "from " << input.size() << " characters ending in " << static_cast<int>(input.back());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Input as it arrives over a slow link: pieces with pauses between them, and the decoder's
// patience deciding, as the console's wait does, whether a pause cuts the sequence short.

struct Arrival {
  int pause_ms;  // since the piece before
  std::u32string text;
};

struct TimedCase {
  const char* name;
  int escape_delay_ms;
  std::vector<Arrival> arrivals;
  std::vector<Key> keys;
};

void PrintTo(const TimedCase& c, std::ostream* os) {
  *os << c.name;
}

class SlowLink : public ::testing::TestWithParam<TimedCase> {};

TEST_P(SlowLink, WaitsLongerOnceASequenceHasBegun) {
  const TimedCase& c = GetParam();
  const std::chrono::milliseconds delay(c.escape_delay_ms);
  KeyDecoder decoder;
  for (const Arrival& arrival : c.arrivals) {
    if (decoder.Pending() &&
        std::chrono::milliseconds(arrival.pause_ms) > decoder.Patience(delay)) {
      decoder.Timeout();
    }
    decoder.Feed(arrival.text);
  }
  decoder.Timeout();  // the input ends
  EXPECT_EQ(Drain(decoder), c.keys);
}

// The patience is the Esc delay after ESC alone and 100 ms more after ESC [ or ESC O: 200 and
// 300 ms by default, 25 and 125 ms in most cases here. Left is CSI D or SS3 D (75), Ctrl+Right CSI
// 1 ; 5 C (116), F1 SS3 P (59), Alt+Up ESC CSI A (152).
INSTANTIATE_TEST_SUITE_P(
    Pauses, SlowLink,
    ::testing::Values(
        TimedCase{"CsiPartedAfterTheBracket", 25, {{0, U"\x1b["}, {60, U"D"}}, {X(75)}},
        TimedCase{"Ss3PartedAfterTheO", 25, {{0, U"\x1bO"}, {60, U"P"}}, {X(59)}},
        TimedCase{"PartedInTheParameters",
                  25,
                  {{0, U"\x1b["}, {60, U"1;"}, {60, U"5"}, {60, U"C"}},
                  {X(116)}},
        TimedCase{
            "AltSequencePartedAfterTheBracket", 25, {{0, U"\x1b\x1b["}, {60, U"A"}}, {X(152)}},
        TimedCase{
            "PartedLongerThanThePatience", 25, {{0, U"\x1b["}, {130, U"D"}}, {kOther, C('D')}},
        // After ESC alone only the Esc delay counts: a longer pause leaves Esc and characters.
        TimedCase{"PartedAfterTheEsc", 25, {{0, U"\x1b"}, {60, U"[D"}}, {kEscKey, C('['), C('D')}},
        TimedCase{"PartedAfterTheEscWithALongerDelay", 100, {{0, U"\x1b"}, {60, U"[D"}}, {X(75)}},
        // A slow link parts an arrow's ESC from its [A by up to 100 ms: the default delay keeps
        // it an arrow (Up, 72).
        TimedCase{"PartedAfterTheEscBy100MsWithTheDefaultDelay",
                  static_cast<int>(kDefaultEscapeDelay.count()),
                  {{0, U"\x1b"}, {100, U"[A"}},
                  {X(72)}},
        TimedCase{"EscEscWithinTheDelay", 25, {{0, U"\x1b"}, {20, U"\x1b"}}, {kEscKey, kEscKey}},
        TimedCase{"EscThenEscAfterTheDelay", 25, {{0, U"\x1b"}, {60, U"\x1b"}}, {kEscKey, kEscKey}},
        // ESC ESC waits only the Esc delay: a sequence after a longer pause stands alone.
        TimedCase{"EscEscThenASequenceLater",
                  25,
                  {{0, U"\x1b\x1b"}, {60, U"\x1b[A"}},
                  {kEscKey, kEscKey, X(72)}}),
    testing::CaseName());

TEST(Patience, IsTheEscDelayUntilACsiOrSs3Begins) {
  using std::chrono::milliseconds;
  const milliseconds delay(40);
  const std::pair<std::u32string, milliseconds> cases[] = {
      {U"\x1b", delay},
      {U"\x1b\x1b", delay},
      {U"\x1b[", delay + milliseconds(100)},
      {U"\x1bO", delay + milliseconds(100)},
      {U"\x1b[1;5", delay + milliseconds(100)},
      {U"\x1b\x1b[", delay + milliseconds(100)},
      {U"\x9b", delay + milliseconds(100)},  // the 8-bit CSI
  };
  for (const auto& [input, patience] : cases) {
    KeyDecoder decoder;
    decoder.Feed(input);
    ASSERT_TRUE(decoder.Pending());
    EXPECT_EQ(decoder.Patience(delay), patience) << input.size() << " characters";
  }
}

TEST(EscapeDelay, IsEscdelayInMillisecondsOrTwoHundred) {
  using std::chrono::milliseconds;
  const std::pair<const char*, milliseconds> cases[] = {
      {nullptr, milliseconds(200)}, {"", milliseconds(200)},
      {"100", milliseconds(100)},   {"0", milliseconds(0)},
      {"1000", milliseconds(1000)}, {"-5", milliseconds(200)},
      {"12ms", milliseconds(200)},  {" 50", milliseconds(200)},
      {"1e3", milliseconds(200)},   {"99999999999", milliseconds(200)},
  };
  for (const auto& [setting, delay] : cases) {
    EXPECT_EQ(EscapeDelay(setting), delay) << (setting != nullptr ? setting : "unset");
  }
}

TEST(Pending, OnlyWhileASequenceIsOpen) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed(U'a');
  EXPECT_FALSE(decoder.Pending());
  decoder.Feed(U'\x1b');
  EXPECT_TRUE(decoder.Pending());
  EXPECT_EQ(decoder.Next(), std::optional<Key>(C('a')));
  EXPECT_EQ(decoder.Next(), std::nullopt) << "the ESC is not a key before the delay";
  decoder.Timeout();
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(decoder.Next(), std::optional<Key>(kEscKey));
}

}  // namespace
}  // namespace vantrel::terminal
