#!/usr/bin/env python3
"""Writes the seed corpora of the reader fuzz targets (apps/Foliocrafter/fuzz, the
archive, the LRF reader, Kyr's book and Formshifter's code-page targets) from
the tests' books and a few small files made here. Run from the source root; the LRF seeds need the built
Typemill (its path as the first argument)."""
import io
import os
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

ROOT = os.getcwd()


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def read(path, limit=None):
    with open(os.path.join(ROOT, path), "rb") as f:
        data = f.read()
    return data[:limit] if limit else data


def corpus(name, base="apps/Foliocrafter/fuzz"):
    return os.path.join(ROOT, base, "corpus", name)


TEXT = ("Ann Lee\r\n\r\nThe Road\r\n\r\n\r\n  The first paragraph of the book is long enough "
        "to be one.\r\n  The second para-\r\ngraph goes on -- and on.\r\n\r\nCHAPTER II\r\n\r\n"
        "\t\"Who?\" she asked.\r\n")
PAGE = ("<HTML><HEAD><TITLE>The Road</TITLE></HEAD><BODY><H2>The Road</H2>"
        "<P>&nbsp;&nbsp;The first paragraph, <B>bold</B> and <I>italic</I>.</P>"
        "<P><A href=\"#n1\">note</A> <IMG src=\"pic.png\"></P><TABLE><TR><TD>cell</TD></TR>"
        "</TABLE><P><A name=\"n1\">The note.</A></P></BODY></HTML>")
WORD = ("<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">"
        "<style><!-- p.MsoNormal {margin:0cm} --></style></head><body lang=EN-US>"
        "<div class=Section1><h1>Chapter One</h1><p class=MsoNormal style='text-indent:1cm'>"
        "The first paragraph of the book.<o:p></o:p></p><p class=MsoNormal><b>Bold</b> and "
        "<i>italic</i> text.</p><p class=MsoNormal><img width=10 height=10 src=\"a_files/i.jpg\">"
        "</p><table><tr><td><p>cell</p></td></tr></table></div></body></html>")


def pdf_page(pages):
    out = "<HTML>\n<HEAD><TITLE>tmp</TITLE></HEAD>\n<BODY>\n"
    for p in range(1, pages + 1):
        out += (f"<A name={p}></a>The Running Head<br>\n{p}<br>\nBody line of page {p}, with "
                f"<a href=\"tmp.html#{p % pages + 1}\">a link</a>.<br>\n<hr>\n")
    return out + "</BODY>\n</HTML>\n"


def rar(entries):
    def block(kind, flags, rest):
        body = struct.pack("<BHH", kind, flags, len(rest) + 7) + rest
        return struct.pack("<H", zlib.crc32(body) & 0xFFFF) + body

    out = b"Rar!\x1a\x07\x00" + block(0x73, 0, bytes(6))
    for name, data in entries:
        rest = struct.pack("<IIBIIBBHI", len(data), len(data), 3, zlib.crc32(data), 0x5A210000,
                           20, 0x30, len(name), 0o100644) + name.encode()
        out += block(0x74, 0x8000, rest) + data
    return out + block(0x7B, 0x4000, b"")


def zip_bytes(entries):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        for name, data, method in entries:
            # A fixed time, so that the seed is the same at every run.
            z.writestr(zipfile.ZipInfo(name, (2025, 1, 1, 0, 0, 0)), data, compress_type=method)
    return buffer.getvalue()


def main():
    saga = read("importers/tests/data/saga.fb2")
    write(corpus("fuzz_txt_import"), "road.txt", TEXT)
    write(corpus("fuzz_txt_import"), "twenty.txt", TEXT * 20)
    write(corpus("fuzz_html_import"), "road.htm", PAGE)
    write(corpus("fuzz_fb2_import"), "saga.fb2", saga)
    write(corpus("fuzz_xml_import"), "book.xml",
          b"\x00<?xml version=\"1.0\"?><BOOK><CHAPTER title=\"One\">The first chapter."
          b"<CHAPTER title=\"Two\">The second.</BOOK>")
    write(corpus("fuzz_xml_import"), "hie.kml",
          b"\x01<kml><book><para>Ann Lee</para><para>The Road</para><para>The first paragraph "
          b"of the book, which is long enough to be one.</para><para id=2>`Who? &#233;</para>"
          b"</book></kml>")
    write(corpus("fuzz_xml_import"), "psion.tcr", b"\x02!!8-Bit!!packed book")
    write(corpus("fuzz_word_pipeline"), "word.htm", WORD)
    write(corpus("fuzz_pdf_text"), "ten_pages.html", b"\x00" + pdf_page(10).encode())
    write(corpus("fuzz_pdf_text"), "two_pages_utf8.html",
          b"\x01" + pdf_page(2).replace("Body", "Тело").encode("utf-8"))
    write(corpus("fuzz_cleaner_rules"), "two_rules.bcf", read("cleaner/tests/data/two_rules.bcf"))
    write(corpus("fuzz_settings"), "three_books.ini",
          b"\x00" + read("core/tests/data/settings-three-books.ini"))
    write(corpus("fuzz_lrs_editor"), "tale.lrs", read("lrsconv/sourcepress/tests/data/tale.lrs"))
    write(corpus("fuzz_lrs_editor"), "body1251.lrs", read("lrf/tests/data/AdvancedBody1251.lrs"))
    write(corpus("fuzz_rb_pages"), "as_is.bin", b"\x00" + PAGE.encode())
    write(corpus("fuzz_rb_pages"), "two_pages_reformatted.bin",
          b"\x01" + PAGE.encode() + b"\x00" + WORD.encode())
    write(corpus("fuzz_rb_pages"), "text_kept.bin", b"\x02" + TEXT.encode())
    write(corpus("fuzz_pdf_route"), "harbour.pdf", read("importers/tests/data/harbour.pdf"))
    kyr = "kyr/fuzz"
    write(corpus("fuzz_kyr_book", kyr), "valid.fb2", b"\x00" + read("kyr/tests/data/valid.fb2"))
    write(corpus("fuzz_kyr_book", kyr), "linked_tree_utf8.fb2",
          b"\x12" + read("kyr/tests/data/linked.fb2"))
    write(corpus("fuzz_kyr_book", kyr), "sample_line_ends.fb2",
          b"\x05" + read("resources/Kyr Dozevi/Book Samples/Sample.fb2", 20000))
    russian = "Глава первая\r\nОн шёл по дороге, и ветер дул ему в лицо. Ёлки стояли в снегу.\r\n"
    charsets = corpus("fuzz_shifter_charsets", "formshifter/fuzz")
    for name, codec in [("koi8r.txt", "koi8_r"), ("cp866.txt", "cp866"), ("iso.txt", "iso8859_5"),
                        ("maccyr.txt", "mac_cyrillic"), ("win1251.txt", "cp1251"),
                        ("utf8.txt", "utf-8"), ("utf16.txt", "utf-16")]:
        write(charsets, name, ("<p>" + russian + "</p>&nbsp;" + russian * 3).encode(codec))
    archive = "platform/archive/fuzz"
    write(corpus("fuzz_zip_unpack", archive), "two.zip",
          zip_bytes([("dir/a.fb2", saga[:600], zipfile.ZIP_DEFLATED),
                     ("b.txt", TEXT, zipfile.ZIP_STORED)]))
    write(corpus("fuzz_rar_unpack", archive), "two.rar",
          rar([("dir/a.fb2", saga[:600]), ("b.txt", TEXT.encode())]))
    if len(sys.argv) > 1:
        typemill = sys.argv[1]
        lrf = corpus("fuzz_lrf_reader", "lrsconv/lrfread/fuzz")
        os.makedirs(lrf, exist_ok=True)
        for source in ["lrsconv/sourcepress/tests/data/tale.lrs",
                       "lrsconv/typemill/fuzz/corpus/fuzz_typemill/three_pages.lrs",
                       "lrsconv/typemill/fuzz/corpus/fuzz_typemill/headers_and_solo.lrs"]:
            target = os.path.join(lrf, os.path.basename(source)[:-4] + ".lrf")
            subprocess.run([typemill, os.path.join(ROOT, source), target], check=False)


main()
