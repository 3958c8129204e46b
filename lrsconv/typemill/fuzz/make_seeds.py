#!/usr/bin/env python3
"""Writes the seed sources of the Typemill fuzz target into a folder: the
books of the compiler tests as UTF-16LE files with a byte-order mark."""
import pathlib
import shutil
import sys

root = pathlib.Path(__file__).resolve().parents[3]
out = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "typemill-seeds")
out.mkdir(parents=True, exist_ok=True)

STYLES = ('<Style>\r\n<PageStyle stylelabel="ps" objid="ps1" layout="LrTb" textwidth="600" '
          'textheight="800"/>\r\n<BlockStyle stylelabel="bs" objid="bs1" blockwidth="600" '
          'blockheight="800"/>\r\n<TextStyle stylelabel="ts" objid="ts1" fontsize="100" '
          'fontweight="400" fontfacename="Serif"/>\r\n</Style>\r\n')


def page(n, body):
    return f'<Page pagestyle="ps" objid="pg_{n}">\r\n{body}</Page>\r\n'


def block(objid, content):
    return (f'<TextBlock textstyle="ts" objid="{objid}" blockstyle="bs">{content}'
            '</TextBlock>\r\n')


three_pages = ('<NyraZentel version="1.0">\r\n<BookInformation><TOC><TocLabel refobj="tb_2" '
               'refpage="pg_2">Second</TocLabel></TOC></BookInformation>\r\n<Main>\r\n' +
               ''.join(page(i, block(f'tb_{i}', '<P>x <Bold>y</Bold> <Sup>1</Sup></P><CR/>'))
                       for i in range(1, 4)) + '</Main>\r\n' + STYLES + '</NyraZentel>\r\n')
headers_and_solo = ('<Main><Page pagestyle="ps" objid="p1" oddheader="h" evenheader="h">' +
                    block('a', '') + '<BlockSpace xspace="10" yspace="5"/>' + block('b', '') +
                    '</Page></Main><Header objid="h"><PutObj x1="0" y1="0" refobj="hb"/>'
                    '</Header>' + block('hb', '<P>head</P>') + STYLES + '<Solo>' +
                    page(2, block('c', '')) + page(3, block('d', '')) + '</Solo>')
seeds = {
    'end_to_end_book.lrs':
        (root / 'lrsconv/typemill/tests/data/end_to_end_book.lrs').read_text(encoding='utf-8'),
    'three_pages.lrs': three_pages,
    'headers_and_solo.lrs': headers_and_solo,
}
for name, text in seeds.items():
    (out / name).write_bytes(b'\xff\xfe' + text.encode('utf-16-le'))
shutil.copy(root / 'lrsconv/sourcepress/tests/data/tale.lrs', out / 'tale.lrs')
print(f'{len(seeds) + 1} seeds in {out}')
