#!/usr/bin/env python3
"""Writes the charset fixture pages: one small article page per encoding, and the UTF-8
text each must convert to (expected.txt, one line per page, in file name order)."""
pages = {
    # Labelled GB2312 but carrying GBK-only characters ("镕", "祎"), as real sites do.
    "gbk.html": ("gbk", '<html><head><meta http-equiv="Content-Type" content="text/html; charset=gb2312">'
                 '<title>新闻</title></head><body><p>朱镕基与董祎出席会议。</p></body></html>',
                 "朱镕基与董祎出席会议。"),
    # A four-byte GB18030 sequence (U+20000) and the euro sign.
    "gb18030.html": ("gb18030", '<html><head><meta charset="GB18030"></head><body><p>古字𠀀与€符号</p></body></html>',
                     "古字𠀀与€符号"),
    # Traditional BIG5 page: local text is Simplified.
    "big5.html": ("big5", "<html><head><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=big5'></head>"
                  "<body><p>中華民國的國語與資訊</p></body></html>",
                  "中华民国的国语与资讯"),
    # HTML5 declaration in capitals.
    "utf8.html": ("utf-8", '<!DOCTYPE html><html><head><META CHARSET="utf-8"></head><body><p>简体中文，繁體中文。</p>'
                  '</body></html>', "简体中文，繁體中文。"),
}
with open("expected.txt", "w", encoding="utf-8") as expected:
    for name in sorted(pages):
        encoding, html, text = pages[name]
        with open(name, "wb") as f:
            f.write(html.encode(encoding))
        expected.write(f"{name}\t{text}\n")
