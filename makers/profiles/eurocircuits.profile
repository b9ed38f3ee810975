# Eurocircuits: Eagle's classic names (.cmp, .sol, .ly2 ...), the outline as .dim, the
# drill file as one .drd (several drill files merged into it); one archive with one design
# version and no folders.
maker = Eurocircuits
title = Eurocircuits
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = yes
drill = yes
drills = merged
tool-table = no
inner-layers = 14

[names]
top-copper = {board}.cmp
bottom-copper = {board}.sol
inner-copper = {board}.ly{layer}
top-mask = {board}.stc
bottom-mask = {board}.sts
top-silk = {board}.plc
bottom-silk = {board}.pls
top-paste = {board}.crc
bottom-paste = {board}.crs
outline = {board}.dim
mechanical = omit
drill = {board}.drd
drill-plated = yes
drill-non-plated = yes
top-pad-master = omit
bottom-pad-master = omit
