import struct, zlib, sys
out = sys.argv[1]
L, TOP = 20, 30
TH = 800 - TOP
FACE = "Vellumin-Mincho"
head = """<?xml version="1.0" encoding="UTF-16"?>
<NyraZentel version="1.0">
<Property/>
<BookInformation>
<Info version="1.0">
<BookInfo>
<Title reading="">Курочка Ряба</Title>
<Author reading="">Народная сказка</Author>
<BookID>FB_ryaba0000001</BookID>
<Publisher reading=""></Publisher>
<Label reading="">Fc Varnel Book</Label>
<Category>Genre: Сказки</Category>
<Classification></Classification>
<FreeText>Короткая сказка для проверки компиляторов.</FreeText>
</BookInfo>
<DocInfo>
<CThumbnail file="VarnelImgTumb.gif"/>
<Language>ru</Language>
<Creator>Foliocrafter</Creator>
<CreationDate>16.12.2026</CreationDate>
<Producer>Foliocrafter</Producer>
<SumPage>3</SumPage>
</DocInfo>
</Info>

<TOC>
<TocLabel refobj="tb_1" refpage="pg_1">First Page</TocLabel>
<TocLabel refobj="tb_3" refpage="pg_3">Last Page</TocLabel>
<TocLabel refobj="tb_1" refpage="pg_1">Глава первая. Дед и баба</TocLabel>
<TocLabel refobj="tb_2" refpage="pg_2">Глава вторая. Яичко</TocLabel>
<TocLabel refobj="tb_3" refpage="pg_3">Глава третья. Мышка</TocLabel>

</TOC>
</BookInformation>
<Main>

"""
def page(n, body):
    return (f'<Page pagestyle="ps_gen" objid="pg_{n}"><BlockSpace xspace="{L}" yspace="{TOP}"/>'
            f'\n<TextBlock textstyle="ts_p" objid="tb_{n}" blockstyle="bs_p">\n<P/>\n' + body)
pages = []
pages.append(page(1,
 '<P><Bold>Глава первая. Дед и баба</Bold></P><CR/>\n'
 '<P>Жили-были дед да баба. И была у них <Italic>курочка Ряба</Italic>.</P><CR/>\n'
 '<P>Жили они &lt;дружно&gt; &amp; весело, всё делили пополам.</P><CR/>\n'
 '</TextBlock>\n</Page>\n'))
pages.append(page(2,
 '<P><Bold>Глава вторая. Яичко</Bold></P><CR/>\n'
 '<P>Снесла курочка яичко, не простое — <Bold>золотое</Bold>.</P><CR/>\n'
 '</TextBlock>\n'
 '<BlockSpace xspace="296" yspace="0"/>\n'
 '<ImageBlock x0="0" y0="0" x1="8" y1="8" xsize="8" ysize="8" blockwidth="8" blockheight="8" refstream="im_1" objid="pic_1" topskip="0" sidemargin="0" blockstyle="bs_im">\n</ImageBlock>\n'
 f'<BlockSpace xspace="{L}" yspace="0"/>\n<TextBlock textstyle="ts_p" objid="tb_2_1" blockstyle="bs_p">\n'
 '<P>Дед бил, бил — не разбил. Баба била, била — не разбила.</P><CR/>\n'
 '</TextBlock>\n</Page>\n'))
pages.append(page(3,
 '<P><Bold>Глава третья. Мышка</Bold></P><CR/>\n'
 '<P>Мышка бежала, <Italic>хвостиком махнула</Italic>, яичко упало и разбилось.</P><CR/>\n'
 '<P>Конец.</P>\n'
 '</TextBlock>\n</Page>\n'))
main = "\n".join(pages) + "</Main>\n\n"

def ts(label, oid, size, ws, align, weight):
    return (f'<TextStyle stylelabel="{label}" objid="{oid}" fontfacename="{FACE}" fontsize="{size}" fontwidth="{size}" wordspace="{ws}" fontescapement="0" fontorientation="0" textcolor="0x00000000" letterspace="0" charspace="0" baselineskip="130" linespace="0" parindent="0" parskip="0" rubyalign="start" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0xfe46" emplineposition="before" emplinetype="none" column="1" columnsep="0" align="{align}" textlinewidth="10" linecolor="0x00000000" fontweight="{weight}" autoindex="off"/>\n\n')
def bs(label, oid, bw, top, side):
    return (f'<BlockStyle stylelabel="{label}" objid="{oid}" blockwidth="{bw}" blockheight="{TH}" blockrule="horz-adjustable" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" topskip="{top}" sidemargin="{side}" footskip="0" bgimagemode="fix"/>\n\n')
style = "<Style>\n\n"
style += f'<PageStyle stylelabel="ps_gen" objid="ps1" setemptyview="empty" setwaitprop="noreplay" pageposition="any" bgimagemode="fix" evensidemargin="0" oddsidemargin="0" footheight="0" footspace="0" headheight="0" headsep="0" layout="LrTb" textheight="{TH}" textwidth="600" topmargin="0"/>\n\n'
style += ts("ts_p", "ts_p1", 100, 25, "head", 400) + bs("bs_p", "bs_p1", 600 - L, 0, 0)
style += ts("ts_t", "ts_t1", 120, 30, "center", 700) + bs("bs_t", "bs_t1", 600, 0, L)
style += ts("ts_s", "ts_s1", 107, 27, "center", 700) + bs("bs_s", "bs_s1", 600, 0, L)
style += ts("ts_h", "ts_h1", 129, 32, "center", 700) + bs("bs_h", "bs_h1", 600, 200, L)
style += f'<BlockStyle stylelabel="bs_gen" objid="bs1" blockheight="{TH}" blockrule="horz-adjustable" blockwidth="600" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" topskip="0" sidemargin="{L}" footskip="0" bgimagemode="fix"/>\n\n'
style += f'<BlockStyle stylelabel="bs_im" objid="bs_im1" blockwidth="600" blockheight="{TH}" sidemargin="0" topskip="0" blockrule="block-fixed" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" footskip="0" bgimagemode="fix"/>\n\n'
style += (f'<BookStyle stylelabel="標準横書き書籍" objid="5">\n<SetDefault rubyalign="center" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0x30fb" emplineposition="after" emplinetype="solid" empdotsfontname="{FACE}" setwaitprop="noreplay"/>\n\n'
          '<BookSetting bindingdirection="Lr" dpi="1600" screenwidth="600" screenheight="800" colordepth="24"/>\n</BookStyle>\n\n')
style += f'<PageStyle stylelabel="本文ページ" objid="3" setemptyview="show" setwaitprop="noreplay" pageposition="any" bgimagemode="fix" evensidemargin="0" footheight="53" footspace="58" headheight="53" headsep="5" layout="LrTb" oddsidemargin="0" textheight="{TH}" textwidth="600" topmargin="0"/>\n\n'
style += f'<BlockStyle stylelabel="本文ブロック" objid="65" blockheight="{TH}" blockrule="horz-adjustable" blockwidth="600" layout="LrTb" framecolor="0x00000000" framemode="square" framewidth="0" topskip="{TOP}" sidemargin="{L}" footskip="0" bgimagemode="fix"/>\n\n'
style += f'<TextStyle stylelabel="本文テキスト" objid="75" fontsize="100" fontwidth="-10" fontescapement="0" fontorientation="0" fontfacename="{FACE}" textcolor="0x00000000" wordspace="25" letterspace="0" charspace="0" baselineskip="165" linespace="10" parindent="0" parskip="0" rubyalign="start" rubyoverhang="none" rubyadjust="none" empdotsposition="before" empdotscode="0xfe46" emplineposition="before" emplinetype="none" column="1" columnsep="0" align="head" textlinewidth="10" linecolor="0x00000000" fontweight="400" autoindex="off"/>\n\n'
style += "</Style>\n\n"
objects = '\n<Objects>\n\n<ImageStream encoding="PNG" file="LrsIm_1.png" objid="im_1">\n</ImageStream>\n\n</Objects>\n'
text = head + main + style + objects + "</NyraZentel>"
text = text.replace("\n", "\r\n")
open(out + "/tale.lrs", "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))

def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
rows = b""
for y in range(8):
    rows += b"\x00" + b"".join(bytes([(x * 30) % 256, (y * 30) % 256, 128]) for x in range(8))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 8, 8, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(out + "/LrsIm_1.png", "wb").write(png)
gif = bytes.fromhex("474946383961010001008000 00FFFFFF00000021F90401000000002C00000000010001000002024401003B".replace(" ", ""))
open(out + "/VarnelImgTumb.gif", "wb").write(gif)
