#pragma once
// The frame that the book's information pages stand in: what comes before
// their lines and what after.
#include <string>

inline const std::string Frame1 =
    "<HTML><meta content=\"text/html; charset=windows-1251\" http-equiv=\"Content-Type\">"
    "<BODY LEFTMARGIN =2 RIGHTMARGIN =0 TOPMARGIN =2 BOTTOMMARGIN =2><BODY bgColor=#FFFFE0><PRE>"
    "<BASEFONT size=\"2\" face=\"MS Sans Serif\"><STYLE> DIV { line-height:140%} </STYLE>"
    "<FONT color=#0000FF>";
inline const std::string Frame2 = "</FONT></BASEFONT></PRE></BODY></HTML>";
