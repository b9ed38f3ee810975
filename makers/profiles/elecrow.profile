# Elecrow: Protel names, inner layers .G1 to .G6, the outline as .GML, the drill file as
# .TXT with the non-plated holes in -NPTH.TXT (several files of one kind merged into one).
# Paste layers belong to a stencil order.
maker = Elecrow
title = Elecrow
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = yes
drill = yes
drills = split
tool-table = no
inner-layers = 6

[names]
top-copper = {board}.GTL
bottom-copper = {board}.GBL
inner-copper = {board}.G{n}
top-mask = {board}.GTS
bottom-mask = {board}.GBS
top-silk = {board}.GTO
bottom-silk = {board}.GBO
top-paste = omit
bottom-paste = omit
outline = {board}.GML
mechanical = omit
drill = {board}.TXT
drill-plated = {board}.TXT
drill-non-plated = {board}-NPTH.TXT
top-pad-master = omit
bottom-pad-master = omit
