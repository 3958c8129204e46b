import sys
def pdf(pages):
    objs=[]
    def add(b): objs.append(b); return len(objs)
    font=add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    pages_id_placeholder=len(objs)+1
    add(b"")  # pages obj placeholder
    kids=[]
    for lines in pages:
        ops=[b"BT /F1 11 Tf"]
        y=760
        for (x,text) in lines:
            t=text.replace("\\","\\\\").replace("(","\\(").replace(")","\\)")
            ops.append(b"1 0 0 1 %d %d Tm (%s) Tj"%(x,y,t.encode('latin-1')))
            y-=16
        ops.append(b"ET")
        stream=b"\n".join(ops)
        c=add(b"<< /Length %d >>\nstream\n"%len(stream)+stream+b"\nendstream")
        p=add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Contents %d 0 R /Resources << /Font << /F1 %d 0 R >> >> >>"%(pages_id_placeholder,c,font))
        kids.append(p)
    objs[pages_id_placeholder-1]=b"<< /Type /Pages /Kids [%s] /Count %d >>"%(b" ".join(b"%d 0 R"%k for k in kids),len(kids))
    cat=add(b"<< /Type /Catalog /Pages %d 0 R >>"%pages_id_placeholder)
    out=b"%PDF-1.4\n"
    offs=[]
    for i,o in enumerate(objs):
        offs.append(len(out))
        out+=b"%d 0 obj\n"%(i+1)+o+b"\nendobj\n"
    x=len(out)
    out+=b"xref\n0 %d\n0000000000 65535 f \n"%(len(objs)+1)
    for o in offs: out+=b"%010d 00000 n \n"%o
    out+=b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n"%(len(objs)+1,cat,x)
    return out
pages=[]
words=["first","second","third","fourth","fifth","sixth","seventh","eighth","ninth","tenth","eleventh","twelfth"]
for n in range(1,13):
    w=words[n-1]
    head = {1:"Anna Lind", 2:"Chapter One"}.get(n, "The Quiet Harbour")
    lines=[(72,head),(280,"- %d -"%n)]
    if n==1: lines.append((72,"The Quiet Harbour"))
    lines.append((72,"The %s page begins here, and the story goes on."%w))
    lines.append((72,"It continues on the %s page without an end"%w))
    lines.append((72,"and closes on the %s page."%w))
    pages.append(lines)
open(sys.argv[1],'wb').write(pdf(pages))
