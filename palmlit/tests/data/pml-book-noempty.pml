\vTITLE="Rain and Snow" AUTHOR="Anna Lind"\v
\c\C2="BookCover"\m="cover.png"
\c\c\X0\lAnna Lind\l\X0
\c\n\c\X0\lRain and Snow\l\X0
\c\n\c\X1Chapter One\X1
\c\n\c\X2In which it rains\X2
\c\n\c\X0\lThe first morning\l\X0
\c\n  The rain fell\q="#l1"[1]\q all day, and \bnobody\b went out.
\C2="Picture 1"\m="Picture1.png"\C2="Picture 2"\m="Picture2.png"
\n  Two pictures  and  stood here.
\c\C2="Picture 3"\m="Picture3.png"
\c
\cSigned by the author
\c
\p  \Q="l1"1 The note text.

\cThis file was created with
\c\cFoliocrafter program
\c\cfoliocrafter@example.org
\c\c04.05.2026
\c